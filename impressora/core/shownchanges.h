// What a refresh brings to the window. A large file is read in parts, and
// the paper and the calls are shown once its last part is in (each showing
// costs the roll and the calls list time in proportion to all their lines,
// and the summary ranks every call's duration): what the parts changed is
// gathered until then. The memory and the conditions are shown at once.
#pragma once

namespace impressora {

struct Refreshed {
    bool tape = false, memory = false, calls = false, conditions = false;
    bool tapeRestarted = false, callsRestarted = false;
    bool more = false;  // a large file is read in parts: refresh again soon
    bool any() const { return tape || memory || calls || conditions; }
    bool operator==(const Refreshed &) const = default;
};

class ShownChanges {
public:
    // What one read changed in, what to show now out.
    Refreshed show(const Refreshed &read);

private:
    Refreshed m_pending;  // the tape's and the calls' changes since the last shown
};

}  // namespace impressora
