// set and clear: the control file edited and written whole, with the
// functions the window's conditions pane writes it with.
#include "commands.h"

#include "conditions.h"
#include "printerchoice.h"
#include "run.h"

namespace vpcli {
namespace {

// Reads the control file, edits it, writes it whole when it changed.
template <class Edit>
int edit(const PrinterFiles &files, std::FILE *err, Edit change)
{
    if (files.control.empty())
        return said(err, kCannotRun, "this printer has no control file (VIRTUAL_PRINTER_CONTROL is empty)");
    std::string text, error;
    if (readWhole(files.control, text, error) == Read::Failed)
        return said(err, kCannotRun, error);
    const std::string edited = change(text);
    if (edited == text)
        return kDone;
    if (const std::string why = viewer::writeControlText(files.control, edited); !why.empty())
        return said(err, kNotDone, "\"" + files.control + "\" cannot be written: " + why);
    return kDone;
}

}  // namespace

int setLines(const Command &command, const PrinterFiles &files, std::FILE *err)
{
    return edit(files, err, [&](const std::string &text) {
        std::string edited = text;
        std::vector<std::string> added;
        for (const std::string &line : command.lines)
            if (line == "power-on")
                // The power comes back: no line keeps it off.
                edited = viewer::withoutControlLine(edited, "power-off");
            else
                added.push_back(line);
        return added.empty() && edited == text ? text : viewer::withControlLines(edited, added);
    });
}

int clearLines(const Command &command, const PrinterFiles &files, std::FILE *err)
{
    return edit(files, err, [&](const std::string &text) {
        if (command.lines.empty())
            return viewer::withoutControlLines(text);
        std::string edited = text;
        for (const std::string &line : command.lines)
            edited = viewer::withoutControlLine(edited, line);
        return edited;
    });
}

}  // namespace vpcli
