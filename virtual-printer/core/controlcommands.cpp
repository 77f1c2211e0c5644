// set and clear: the control file edited and written whole, with the
// functions the window's conditions pane writes it with.
#include "commands.h"

#include <functional>

#include "conditions.h"
#include "printerchoice.h"
#include "run.h"

namespace vpcli {
namespace {

// Reads the control file, edits it, writes it whole when it changed.
int edit(const PrinterFiles &files, std::FILE *err, const std::function<std::string(std::string_view)> &change)
{
    if (files.control.empty())
        return said(err, kCannotRun, "this printer has no control file (VIRTUAL_PRINTER_CONTROL is empty)");
    const impressora::ControlFileEdit done = impressora::editControlFile(files.control, change);
    using Outcome = impressora::ControlFileEdit::Outcome;
    if (done.outcome == Outcome::NotRead)
        return said(err, kCannotRun, "\"" + files.control + "\" cannot be read: " + done.why);
    if (done.outcome == Outcome::NotWritten)
        return said(err, kNotDone, "\"" + files.control + "\" cannot be written: " + done.why);
    return kDone;
}

}  // namespace

int setLines(const Command &command, const PrinterFiles &files, std::FILE *err)
{
    return edit(files, err, [&](std::string_view text) {
        std::string edited(text);
        std::vector<std::string> added;
        for (const std::string &line : command.lines)
            if (line == "power-on")
                // The power comes back: no line keeps it off.
                edited = impressora::withoutControlLine(edited, "power-off");
            else
                added.push_back(line);
        return added.empty() && edited == text ? edited : impressora::withControlLines(edited, added);
    });
}

int clearLines(const Command &command, const PrinterFiles &files, std::FILE *err)
{
    return edit(files, err, [&](std::string_view text) {
        if (command.lines.empty())
            return impressora::withoutControlLines(text);
        std::string edited(text);
        for (const std::string &line : command.lines)
            edited = impressora::withoutControlLine(edited, line);
        return edited;
    });
}

}  // namespace vpcli
