// The control file: printer conditions switched while a host runs, one a
// line, read again before every call:
//   paper-out   paper-low   cover-open   offline   slow <milliseconds>
// A missing file means none. An unknown line gets one line on standard
// error (once) and is ignored. A slowed call reads it again while it waits.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace vprinter {

struct Conditions {
    bool paperOut = false;
    bool paperLow = false;
    bool coverOpen = false;
    bool offline = false;
    long slowMilliseconds = 0;
};

// The conditions the control file's `text` switches on; each line it does
// not know goes to `unknown`, when given.
Conditions parseControl(std::string_view text,
                        const std::function<void(std::string_view line)> &unknown = {});

// How a slowed call waits its `milliseconds`: in slices of at most
// `slice`, each slept by `sleep`, asking `wanted()` after each for the
// slowness the control file asks now. A slowness lowered or taken away
// meanwhile ends the wait once that much has been waited: a host held by a
// long slowness is let go by changing the file. Returns the time waited.
long waitSlowed(long milliseconds, long slice, const std::function<long()> &wanted,
                const std::function<void(long milliseconds)> &sleep);

class ControlFile {
public:
    explicit ControlFile(std::string path) : m_path(std::move(path)) {}

    const std::string &path() const { return m_path; }
    Conditions read();

private:
    std::string m_path;
    std::set<std::string, std::less<>> m_reported;  // unknown lines already reported
};

}  // namespace vprinter
