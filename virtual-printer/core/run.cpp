/*
 * Takes a parsed command to its exit status. The printer is chosen before the verb is looked at,
 * so having none ends every verb alike; the verb then picks the function that gets the files and
 * the streams it needs.
 */
#include "run.h"

#include "commands.h"
#include "printerchoice.h"
#include "status.h"

namespace vpcli {

int said(std::FILE *err, int status, const std::string &why)
{
    std::fprintf(err, "virtual-printer: %s\n", why.c_str());
    return status;
}

int run(const Command &command, PaperPictures &pictures, std::FILE *out, std::FILE *err)
{
    std::string error;
    const auto files = choosePrinter(command.printer, error);
    if (!files)
        return said(err, kCannotRun, error);
    switch (command.verb) {
    case Verb::Status: {
        const PrinterStatus status = readStatus(*files);
        const std::string text = command.json ? statusJson(status) : statusText(status);
        std::fwrite(text.data(), 1, text.size(), out);
        // The report is written even when a file could not be read; the exit status then tells a
        // script that it is incomplete.
        return status.problems.empty() ? kDone : kCannotRun;
    }
    case Verb::Set:
        return setLines(command, *files, err);
    case Verb::Clear:
        return clearLines(command, *files, err);
    case Verb::SnapshotSave:
    case Verb::SnapshotRestore:
    case Verb::SnapshotList:
        return snapshot(command, *files, out, err);
    case Verb::Tape:
        return tape(command, *files, pictures, out, err);
    case Verb::Wait:
        return wait(command, *files, err);
    }
    return kCannotRun;
}

}  // namespace vpcli
