// The virtual printer's command line, read into one command.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vpcli {

enum class Verb { Status, Set, Clear, SnapshotSave, SnapshotRestore, SnapshotList, Tape, Wait };

enum class TapeFormat { Text, Png, Pdf };

// What `wait` waits for: the journal holding `count` calls, the tape
// `count` documents, or a scheduled control line spent.
enum class Until { Calls, Documents, Spent };

struct Command {
    Verb verb = Verb::Status;
    std::optional<std::string> printer;  // --printer FOLDER
    bool json = false;
    // set: the lines; clear: the one line, or none for all.
    std::vector<std::string> lines;
    std::string snapshot;
    // tape: which document (1 is the first), or the whole roll.
    std::optional<long> document;
    bool roll = false;
    TapeFormat format = TapeFormat::Text;
    std::string output;  // empty: standard output (text only)
    // wait
    Until until = Until::Calls;
    long count = 0;
    std::string spent;
    double timeoutSeconds = 30;
};

extern const char *const kUsage;

struct ParsedCommand {
    std::optional<Command> command;
    std::string error;  // why the arguments do not make a command
    bool help = false;
    bool version = false;
};
// The arguments after the program's name.
ParsedCommand parseCommand(const std::vector<std::string> &args);

}  // namespace vpcli
