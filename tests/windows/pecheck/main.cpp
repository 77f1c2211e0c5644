// pecheck: checks the PE files of a Windows flavour. Exit 0 when every
// check passes; otherwise each problem on a line of its own and exit 1.
//
//   pecheck driver <dll> <i386|amd64> <functions> [--def <file.def>] [--objdump <objdump>]
//                  [--only-windows]   imports no DLL but Windows' own
//   pecheck program <exe> <i386|amd64> <driver dll name> <functions>
//   pecheck loadable <exe> <dll>      every function the exe imports from it is exported
//   pecheck refused <exe> <dll> <function>   exactly that imported function is missing
//   pecheck version <exe|dll> <version> [<Name>=<text>...] [--machine <i386|amd64>]
//                                     the version resource (and the machine)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks.h"
#include "pefile.h"

namespace {

// Prints to standard output and returns the process's exit code, so that each command can end by
// returning this call.
int report(const std::string &subject, const pecheck::Problems &problems)
{
    for (const std::string &problem : problems)
        std::printf("%s: %s\n", subject.c_str(), problem.c_str());
    if (problems.empty())
        std::printf("%s: ok\n", subject.c_str());
    return problems.empty() ? 0 : 1;
}

// Lets a command gather the problems of several checks and print them together instead of stopping
// at the first.
void append(pecheck::Problems &to, const pecheck::Problems &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Gives the argument after the first occurrence of `option`, or an empty string when the option is
// absent or comes last. The bound is written i + 1 < size() because size() - 1 would wrap around
// on an empty list.
std::string optionValue(const std::vector<std::string> &args, const std::string &option)
{
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option)
            return args[i + 1];
    return {};
}

// Exit code 2 tells a wrong command line apart from a failed check, which gives 1.
int usage()
{
    std::fputs("usage: pecheck driver|program|loadable|refused|version ... (see the source)\n", stderr);
    return 2;
}

// Chooses by the first word and the number of arguments; a known command with the wrong number
// falls through to usage at the end.
int run(const std::vector<std::string> &args)
{
    if (args.empty())
        return usage();
    const std::string &command = args[0];
    if (command == "driver" && args.size() >= 4) {
        const pecheck::PeFile pe = pecheck::readPeFile(args[1]);
        const pecheck::Functions functions = pecheck::readFunctions(args[3]);
        // Stops here under the list's own path, since an empty interface would make every export
        // look like a stranger to it.
        if (functions.empty())
            return report(args[3], {"no functions listed"});
        pecheck::Problems problems = pecheck::checkMachine(pe, args[2]);
        append(problems, pecheck::checkDriverExports(pe, functions));
        if (const std::string def = optionValue(args, "--def"); !def.empty())
            append(problems, pecheck::checkDefinitionFile(def, functions));
        if (const std::string objdump = optionValue(args, "--objdump"); !objdump.empty())
            append(problems, pecheck::checkCalleeCleansArguments(args[1], pe, functions, objdump));
        // This option takes no value, so its presence is enough.
        if (std::find(args.begin(), args.end(), "--only-windows") != args.end())
            append(problems, pecheck::checkImportsOnlyWindows(pe));
        return report(args[1], problems);
    }
    if (command == "program" && args.size() == 5) {
        const pecheck::PeFile pe = pecheck::readPeFile(args[1]);
        const pecheck::Functions functions = pecheck::readFunctions(args[4]);
        if (functions.empty())
            return report(args[4], {"no functions listed"});
        pecheck::Problems problems = pecheck::checkMachine(pe, args[2]);
        append(problems, pecheck::checkProgramImports(pe, args[3], functions));
        return report(args[1], problems);
    }
    if ((command == "loadable" && args.size() == 3) || (command == "refused" && args.size() == 4)) {
        const pecheck::PeFile program = pecheck::readPeFile(args[1]);
        const pecheck::PeFile driver = pecheck::readPeFile(args[2]);
        // An import table holds a DLL's bare file name, so the folder is dropped before comparing.
        const std::string name = std::filesystem::path(args[2]).filename().string();
        // Without this test, a program that doesn't import the DLL at all would have nothing
        // unresolved and would pass as loadable.
        bool imports = false;
        for (const auto &library : program.imports)
            imports = imports || library.name == name;
        if (!imports)
            return report(args[1], {"does not import " + name});
        const std::vector<std::string> missing = pecheck::unresolvedImports(program, name, driver);
        pecheck::Problems problems;
        if (command == "loadable") {
            // For loadable, any unresolved function is a problem; for refused, the list must hold
            // the named function once and nothing else.
            for (const std::string &function : missing)
                problems.push_back(args[2] + " lacks " + function);
        } else if (missing != std::vector<std::string>{args[3]}) {
            // Each name brings its own leading space, so the list follows "found:" directly.
            std::string found;
            for (const std::string &function : missing)
                found += " " + function;
            problems.push_back("expected only " + args[3] + " to be unresolved, found:" +
                               (found.empty() ? std::string(" nothing") : found));
        }
        return report(args[1], problems);
    }
    if (command == "version" && args.size() >= 3) {
        const pecheck::PeFile pe = pecheck::readPeFile(args[1]);
        std::map<std::string, std::string> strings;
        pecheck::Problems problems;
        for (std::size_t i = 3; i < args.size(); ++i) {
            if (args[i] == "--machine" && i + 1 < args.size()) {
                // The increment steps over the machine name, which would otherwise be read as a
                // Name=text pair.
                append(problems, pecheck::checkMachine(pe, args[++i]));
                continue;
            }
            const std::size_t equals = args[i].find('=');
            // Also reached by a --machine with nothing after it.
            if (equals == std::string::npos || equals == 0)
                return usage();
            // Only the first '=' separates: "Comments=a=b" gives the name Comments and the text
            // "a=b".
            strings[args[i].substr(0, equals)] = args[i].substr(equals + 1);
        }
        append(problems, pecheck::checkVersionResource(pe, args[2], strings));
        return report(args[1], problems);
    }
    return usage();
}

}  // namespace

int main(int argc, char **argv)
{
    // Exceptions such as stoul's on a malformed version end here with exit code 1, their message
    // on stderr, apart from the problems on standard output.
    try {
        // Skips the program's own name, so args[0] is the command.
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pecheck: %s\n", error.what());
        return 1;
    }
}
