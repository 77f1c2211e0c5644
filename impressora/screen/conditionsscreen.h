// The conditions pane as either window shows it: the switches and the
// slowness read from and written to the printer's control file, its lines
// added and removed, what the last edit came to, and the face the common
// lines are offered in.
#pragma once

#include <string>
#include <string_view>

#include "conditions.h"
#include "controllinestable.h"
#include "session.h"

namespace impressora {

// The slowest a printer is made, in milliseconds: the most its "slow" line
// takes (a minute), so the window never writes one the printer refuses.
inline constexpr long kSlowMaximum = 60'000;

class ConditionsScreen {
public:
    // nullptr: none. A new printer forgets the last edit and the face.
    void setPrinter(Session *printer);
    bool hasPrinter() const { return m_printer != nullptr; }
    // A printer with a control file: the switches and lines can be written.
    bool editable() const;
    const std::string &controlPath() const;

    // As the control file has them.
    bool isOn(bool Conditions::*condition) const;
    long slowness() const;

    // A switch turned: the control file written with it.
    void switched(bool Conditions::*condition, bool on);
    // The slowness typed or stepped, within 0..kSlowMaximum: written when
    // it differs from the file's; true then.
    bool slowed(long milliseconds);
    // A line typed or picked: true when written (the field is then emptied).
    bool add(std::string_view line);
    // The line in `row` of lines(); nothing for no row.
    void remove(int row);

    const ControlLinesTable &lines() const { return m_lines; }
    // What the last edit came to (nothing failed before any).
    const ControlEdit &lastEdit() const { return m_edit; }

    // True when the face the calls are made through is not the one the
    // common lines were last offered in (and at a new printer): offer them
    // again, in face()'s terms.
    bool faceChanged();
    const std::string &face() const { return m_face; }

private:
    Session *m_printer = nullptr;
    ControlLinesTable m_lines;
    ControlEdit m_edit;
    std::string m_face;
    bool m_offered = false;
};

}  // namespace impressora
