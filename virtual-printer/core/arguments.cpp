/*
 * Turns a command line's words into a Command, or into the reason they are refused. parseCommand
 * goes over them twice: the first pass takes out --help, --version and --printer wherever they
 * stand, the second reads the options of the verb named by the first word left and collects the
 * other words as plain arguments. The verb then decides which plain arguments fit, and checks that
 * need the whole line, such as --document against --all, come last. The first problem found ends
 * the parse through fail(), so a result carries an error, a help or version flag, or a complete
 * command.
 */
#include "arguments.h"

#include <charconv>

#include "control.h"
#include "snapshots.h"
#include "trimmed.h"

namespace vpcli {

// Written by hand, not built from kVerbs or the option checks below: a new verb or option has to
// be added here as well.
const char *const kUsage =
    "usage: virtual-printer [--printer FOLDER] COMMAND [ARGUMENTS]\n"
    "  status [--json]                 the fiscal memory, the conditions, the last document\n"
    "  set LINE...                     adds control lines (each one argument, e.g.\n"
    "                                  \"paper-out at VendaItem#3\"); power-on clears power-off\n"
    "  clear [LINE...]                 removes those lines (a bare word: every line of that\n"
    "                                  condition); with none, every condition\n"
    "  snapshot save NAME | restore NAME | list [--json]\n"
    "  tape [--document N | --all] [--format text|png|pdf] [--output FILE]\n"
    "                                  the last document, document N (1 is the first) or the\n"
    "                                  whole roll; text to standard output unless --output\n"
    "  wait (--calls N | --documents N | --spent LINE) [--timeout SECONDS]\n"
    "                                  until the journal holds N calls, the tape N documents,\n"
    "                                  or a scheduled line is spent (default 30 s)\n"
    "The printer: FOLDER, else the VIRTUAL_PRINTER_* settings, else the first of\n"
    "cupomtef's and Kesta's folders that exists.\n"
    "Exit 0: done; 1: not done (a file refused the change, or the wait timed out);\n"
    "2: bad arguments or a file that cannot be read.\n";

namespace {

ParsedCommand fail(std::string why)
{
    ParsedCommand parsed;
    parsed.error = std::move(why);
    return parsed;
}

// The whole text must be a number that fits a long: "12x" stops before the end, and "", " 12" and
// "+12" do not parse. "-3" does pass, so callers check the range themselves. `value` counts only
// when the result is true.
bool wholeNumber(const std::string &text, long &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

bool seconds(const std::string &text, double &value)
{
    // Digits with at most one point: no signs, exponents or words.
    bool point = false, digit = false;
    // from_chars alone would also take "-1", "1e3", "inf" and "nan", and a NaN would slip through
    // the caller's `limit <= 0`. With this scan "2.5", ".5" and "5." pass, while "1.2.3" fails at
    // its second point.
    for (const char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    if (!digit)
        return false;
    // The error test still matters after the scan: a long enough run of digits is out of a
    // double's range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Compares case exactly, so `--format PNG` is refused, while formatOfFile lowers an extension
// first. "txt" is there for extensions but works for --format too.
std::optional<TapeFormat> formatNamed(const std::string &name)
{
    if (name == "text" || name == "txt")
        return TapeFormat::Text;
    if (name == "png")
        return TapeFormat::Png;
    if (name == "pdf")
        return TapeFormat::Pdf;
    return std::nullopt;
}

// The format an output file's extension names, if it names one.
std::optional<TapeFormat> formatOfFile(const std::string &path)
{
    const auto dot = path.find_last_of('.');
    // A separator after the last dot means the dot belongs to a folder: "out.d/tape" names no
    // format, "out.d/tape.PNG" names png.
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos)
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    for (char &c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return formatNamed(extension);
}

struct Verbs {
    const char *name;
    Verb verb;
};
// "snapshot" covers save, restore and list. SnapshotList is its provisional verb, which lets
// --json through the option loop; the switch below then sets the real one.
constexpr Verbs kVerbs[] = {
    {"status", Verb::Status}, {"set", Verb::Set},   {"clear", Verb::Clear},
    {"snapshot", Verb::SnapshotList}, {"tape", Verb::Tape}, {"wait", Verb::Wait},
};

}  // namespace

// Expects the arguments without the program's own name, since the first word that is not a global
// option is taken as the verb.
ParsedCommand parseCommand(const std::vector<std::string> &args)
{
    Command command;
    std::vector<std::string> words;  // the command and its own arguments
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Wins over mistakes in the verb or its options, which are only looked at in the second
        // pass: `tape --bogus --help` still gives help.
        if (arg == "--help" || arg == "-h") {
            ParsedCommand parsed;
            parsed.help = true;
            return parsed;
        }
        if (arg == "--version") {
            ParsedCommand parsed;
            parsed.version = true;
            return parsed;
        }
        if (arg == "--printer") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--printer needs a printer's folder");
            if (command.printer)
                return fail("one printer only (--printer given twice)");
            // Takes the next word whatever it looks like, and steps over it: in `--printer --help`
            // the folder is "--help".
            command.printer = args[++i];
            continue;
        }
        words.push_back(arg);
    }
    if (words.empty())
        return fail("no command given");

    // A reference into `words`, which must not grow from here on.
    const std::string &name = words.front();
    const Verbs *known = nullptr;
    for (const Verbs &each : kVerbs)
        if (name == each.name)
            known = &each;
    if (known == nullptr)
        return fail("unknown command \"" + name + "\"");
    command.verb = known->verb;

    std::vector<std::string> rest(words.begin() + 1, words.end());
    std::vector<std::string> plain;  // arguments that are not options
    std::optional<TapeFormat> format;
    bool waitFor = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string &arg = rest[i];
        // Steps `i` onto the option's value, so the loop goes on after it. `arg` was bound before
        // that and still names the option, which the comparisons and messages below rely on. The
        // value may itself begin with dashes: `--output --all` names a file "--all".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= rest.size())
                return std::nullopt;
            return rest[++i];
        };
        // An option counts only under its own verb; `status --all` falls through to the unknown
        // option message.
        const bool tape = command.verb == Verb::Tape, wait = command.verb == Verb::Wait;
        if (arg == "--json" && (command.verb == Verb::Status || command.verb == Verb::SnapshotList)) {
            command.json = true;
        } else if (tape && arg == "--all") {
            command.roll = true;
        } else if (tape && arg == "--document") {
            const auto text = value();
            long number = 0;
            // `!text` must come first, as the later tests read the value; the message quotes it
            // only when there was one.
            if (!text || !wholeNumber(*text, number) || number < 1)
                return fail("--document needs a document's number, 1 or more" +
                            (text ? ", not \"" + *text + "\"" : std::string()));
            // Repeating the option is not refused: the last one stands, as with --format, --output
            // and --timeout.
            command.document = number;
        } else if (tape && arg == "--format") {
            const auto text = value();
            if (!text || !formatNamed(*text))
                return fail("--format needs text, png or pdf" +
                            (text ? ", not \"" + *text + "\"" : std::string()));
            format = formatNamed(*text);
        } else if (tape && arg == "--output") {
            const auto text = value();
            if (!text || text->empty())
                return fail("--output needs a file's path");
            command.output = *text;
        } else if (wait && (arg == "--calls" || arg == "--documents")) {
            const auto text = value();
            long number = 0;
            if (!text || !wholeNumber(*text, number) || number < 0)
                return fail(arg + " needs a number, 0 or more" +
                            (text ? ", not \"" + *text + "\"" : std::string()));
            // Shared by --calls, --documents and --spent, so any two of them are refused, even the
            // same one twice.
            if (waitFor)
                return fail("wait waits for one thing at a time");
            waitFor = true;
            command.until = arg == "--calls" ? Until::Calls : Until::Documents;
            command.count = number;
        } else if (wait && arg == "--spent") {
            const auto text = value();
            if (!text || text->empty())
                return fail("--spent needs a control line, or its number");
            if (waitFor)
                return fail("wait waits for one thing at a time");
            waitFor = true;
            command.until = Until::Spent;
            // Kept as typed; whether it is a line or a line's number is not decided here.
            command.spent = *text;
        } else if (wait && arg == "--timeout") {
            const auto text = value();
            double limit = 0;
            if (!text || !seconds(*text, limit) || limit <= 0)
                return fail("--timeout needs seconds above 0" +
                            (text ? ", not \"" + *text + "\"" : std::string()));
            command.timeoutSeconds = limit;
        } else if (arg.starts_with("--")) {
            // Only a double dash marks an option; a word such as "-x" goes on as a plain argument.
            return fail("unknown option " + arg + " for " + name);
        } else {
            plain.push_back(arg);
        }
    }

    switch (command.verb) {
    case Verb::Status:
    case Verb::Tape:
    case Verb::Wait:
        if (!plain.empty())
            return fail(name + " takes no argument \"" + plain.front() + "\"");
        break;
    case Verb::Set:
        if (plain.empty())
            return fail("set needs one or more control lines");
        for (const std::string &given : plain) {
            const std::string line(fiscal::text::trimmed(given));
            // "power-on" is let past the check because it is an order to clear power-off rather
            // than a line to add. One bad line refuses the whole `set`, including the good lines
            // before it.
            if (line != "power-on")
                if (const std::string why = vprinter::checkControlLine(line); !why.empty())
                    return fail("\"" + line + "\" is not a control line: " + why);
            command.lines.push_back(line);
        }
        break;
    case Verb::Clear:
        // Passed on without trimming or checking; an empty list stands for every condition.
        command.lines = plain;
        break;
    // Meant for snapshot alone: a verb added to kVerbs without a case of its own would be read as
    // one.
    default: {
        // snapshot save NAME | restore NAME | list
        if (plain.empty())
            return fail("snapshot needs save NAME, restore NAME or list");
        const std::string &what = plain.front();
        if (what == "list") {
            if (plain.size() > 1)
                return fail("snapshot list takes no name");
            command.verb = Verb::SnapshotList;
        } else if (what == "save" || what == "restore") {
            // The option loop accepted --json while the verb was still the provisional
            // SnapshotList, so it has to be refused here.
            if (command.json)
                return fail("--json is for status and snapshot list");
            // The count includes the word save or restore itself.
            if (plain.size() != 2)
                return fail("snapshot " + what + " needs one name");
            command.verb = what == "save" ? Verb::SnapshotSave : Verb::SnapshotRestore;
            command.snapshot = plain[1];
            // A snapshot's name becomes a file's: refused before any file is named.
            if (const std::string why = vprinter::checkSnapshotName(command.snapshot); !why.empty())
                return fail("\"" + command.snapshot + "\" cannot name a snapshot: " + why);
        } else {
            return fail("snapshot needs save NAME, restore NAME or list, not \"" + what + "\"");
        }
    }
    }

    if (command.verb == Verb::Tape) {
        if (command.roll && command.document)
            return fail("--document and --all: one or the other");
        // An explicit --format wins over the extension, whichever came first: `--format text
        // --output roll.png` stays text. An extension that names no format ends as text too.
        if (!format && !command.output.empty())
            format = formatOfFile(command.output);
        command.format = format.value_or(TapeFormat::Text);
        // Tested after the format is settled, so `--output roll.pdf` alone passes as a PDF, while
        // `--format pdf` alone is refused.
        if (command.format != TapeFormat::Text && command.output.empty())
            return fail("a picture needs --output FILE");
    }
    // `waitFor` tells a `wait` that was given nothing to wait for from one whose count is 0.
    if (command.verb == Verb::Wait && !waitFor)
        return fail("wait needs --calls N, --documents N or --spent LINE");

    ParsedCommand parsed;
    parsed.command = std::move(command);
    return parsed;
}

}  // namespace vpcli
