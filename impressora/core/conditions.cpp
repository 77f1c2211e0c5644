#include "conditions.h"

#include "files.h"
#include "paths.h"

namespace viewer {

Conditions parseConditions(const std::string &text) { return vprinter::parseControl(text); }

std::string formatConditions(const Conditions &conditions)
{
    std::string text;
    if (conditions.paperOut)
        text += "paper-out\n";
    if (conditions.paperLow)
        text += "paper-low\n";
    if (conditions.coverOpen)
        text += "cover-open\n";
    if (conditions.offline)
        text += "offline\n";
    if (conditions.slowMilliseconds > 0)
        text += "slow " + std::to_string(conditions.slowMilliseconds) + "\n";
    return text;
}

std::string writeConditions(const std::string &controlPath, const Conditions &conditions)
{
    if (controlPath.empty())
        return "esta impressora não tem arquivo de controle";
    // Beside it, so the rename stays on one file system and is whole.
    const std::string temporary = fiscal::os::joined(
        fiscal::os::folderOf(controlPath), "." + fiscal::os::fileNameOf(controlPath) + ".novo");
    return fiscal::os::replaceFile(controlPath, temporary, formatConditions(conditions));
}

}  // namespace viewer
