// The robot as a program of its own: runs a script against a Win32 program
// and checks what the user saw.
// Usage: robot <program.exe> <window caption> <script file>
// The script is in the end-to-end tests' language (script.h), with controls
// named "#<control ID>" or by the text they show ("Inicializa DLL"; texts
// with spaces only as the last word of a line: "click Inicializa DLL").
// A line "> <event>" expects the next logged event; a mismatch prints
// "expected <event>, got <what came>" and the robot ends with exit code 1.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "robot.h"
#include "script.h"

int wmain(int argc, wchar_t **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: robot <program.exe> <window caption> <script file>\n");
        return 2;
    }
    std::ifstream file(argv[3]);
    if (!file) {
        std::fprintf(stderr, "cannot read %ls\n", argv[3]);
        return 2;
    }
    std::vector<std::string> script;
    std::vector<std::string> expected;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("> ", 0) == 0)
            expected.push_back(line.substr(2));
        else if (!line.empty() && line[0] != '#')
            script.push_back(line);
    }

    try {
        robot::Program program(argv[1], {});
        program.waitForWindow(argv[2]);
        // Buttons named by their caption take the rest of the line as the name.
        for (std::string &line : script) {
            const std::size_t space = line.find(' ');
            if (space != std::string::npos && line.compare(0, space, "click") == 0 &&
                line[space + 1] != '#') {
                const int id = program.controlWithText(line.substr(space + 1));
                line = line.substr(0, space) + " #" + std::to_string(id);
            }
        }
        const robot::Names names{
            [](std::string_view name) {
                return name.size() > 1 && name[0] == '#' ? std::stoi(std::string(name.substr(1))) : 0;
            },
            [](int id) { return "#" + std::to_string(id); },
        };
        const std::vector<std::string> log = robot::runScript(program, script, names);
        int mismatches = 0;
        for (std::size_t i = 0; i < std::max(log.size(), expected.size()); ++i) {
            const std::string want = i < expected.size() ? expected[i] : "nothing more";
            const std::string got = i < log.size() ? log[i] : "nothing more";
            if (want != got) {
                std::printf("expected %s, got %s\n", want.c_str(), got.c_str());
                ++mismatches;
            }
        }
        std::printf("%zu events, %d mismatched\n", log.size(), mismatches);
        return mismatches == 0 ? 0 : 1;
    } catch (const robot::Failure &failure) {
        std::printf("%s\n", failure.what());
        return 1;
    }
}
