/*
 * Works out where a printer's tape, journal, state and control files are, starting from a folder,
 * a lone journal, the environment or a known program. kFiles ties each setting to its file name
 * and its PrinterFiles member, so the folder and environment paths share one table. An empty path
 * stands for no such file, and watchedPaths leaves those out. Both chooseFromArguments and
 * openKnownFolder end in filesInFolder once they have a real folder.
 */
#include "printerfolder.h"

#include "paths.h"
#include "process.h"

#include <utility>

namespace impressora {
namespace {

// The drivers' file settings and their files in a printer folder
// (drivers/printer/settings.cpp).
struct FileName {
    const char *variable;
    const char *fileName;
    // A pointer to member, so one loop can fill all four paths.
    std::string PrinterFiles::*path;
};
constexpr FileName kFiles[] = {
    {"VIRTUAL_PRINTER_TAPE", "tape.txt", &PrinterFiles::tape},
    {"VIRTUAL_PRINTER_JOURNAL", "journal.txt", &PrinterFiles::journal},
    {"VIRTUAL_PRINTER_STATE", "state.txt", &PrinterFiles::state},
    {"VIRTUAL_PRINTER_CONTROL", "control", &PrinterFiles::control},
};

// The folder's own name, for the caption.
std::string nameOfFolder(std::string folder)
{
    // Stops at one character so that a root such as "/" is not stripped to nothing.
    while (folder.size() > 1 && fiscal::os::isSeparator(folder.back()))
        folder.pop_back();
    std::string name = fiscal::os::fileNameOf(folder);
    // A folder given as "." has no name of its own until it is made absolute.
    if (name.empty() || name == ".")
        name = fiscal::os::fileNameOf(fiscal::os::absolute(folder));
    return name.empty() ? folder : name;
}

}  // namespace

PrinterFiles filesInFolder(const std::string &folder)
{
    PrinterFiles files;
    files.name = nameOfFolder(folder);
    for (const FileName &each : kFiles)
        files.*each.path = fiscal::os::joined(folder, each.fileName);
    return files;
}

PrinterFiles journalAlone(const std::string &journalPath)
{
    PrinterFiles files;
    files.name = fiscal::os::fileNameOf(journalPath);
    files.journal = journalPath;
    return files;
}

// Fills gaps from the folder of the first setting that is not empty, in table order. With only the
// journal set to /p/journal.txt, the tape becomes /p/tape.txt. Gives nothing when no setting
// exists at all.
std::optional<PrinterFiles> filesFromEnvironment()
{
    PrinterFiles files;
    std::string folder;
    bool any = false;
    for (const FileName &each : kFiles)
        if (auto value = fiscal::os::variable(each.variable)) {
            any = true;
            // Set, even empty (no such file), a setting wins, as in the drivers.
            if (folder.empty() && !value->empty())
                folder = fiscal::os::folderOf(*value);
            files.*each.path = std::move(*value);
        }
    if (!any)
        return std::nullopt;
    // A second pass, since the folder may come from a later setting than the one to fill. It asks
    // the environment again because an empty path here cannot tell a setting left out from one set
    // empty, and the latter must stay empty.
    for (const FileName &each : kFiles)
        if (!fiscal::os::variable(each.variable) && !folder.empty())
            files.*each.path = fiscal::os::joined(folder, each.fileName);
    files.name = folder.empty() ? std::string("sem arquivos") : nameOfFolder(folder);
    return files;
}

std::vector<std::string> watchedPaths(const PrinterFiles &files)
{
    std::vector<std::string> paths;
    for (const std::string *path : {&files.tape, &files.journal, &files.state, &files.control})
        if (!path->empty())
            paths.push_back(*path);
    return paths;
}

// A program whose folder cannot be worked out is left out, and the reason is dropped with it.
std::vector<KnownFolder> knownFolders()
{
    std::vector<KnownFolder> folders;
    for (const char *program : {"cupomtef", "Kesta"}) {
        std::string problem;
        std::string folder = fiscal::os::folderOfProgram(program, problem);
        if (!folder.empty())
            folders.push_back({program, std::move(folder)});
    }
    return folders;
}

// Tells three cases apart: no value when the program is not among the known ones, a value with
// only the folder's path when that folder is not there, and a value with files when it is.
std::optional<KnownOpening> openKnownFolder(std::string_view program)
{
    for (KnownFolder &known : knownFolders()) {
        if (known.program != program)
            continue;
        if (!fiscal::os::isFolder(known.folder))
            return KnownOpening{std::nullopt, std::move(known.folder)};
        return KnownOpening{filesInFolder(known.folder), {}};
    }
    return std::nullopt;
}

// No arguments is not an error: the choice comes back as it was made. Otherwise either the files
// or the error is set, depending on what the path turns out to be.
Choice chooseFromArguments(const std::vector<std::string> &arguments)
{
    Choice choice;
    if (arguments.empty())
        return choice;
    if (arguments.size() > 1) {
        choice.error = "Abra uma pasta ou um diário só, não " + std::to_string(arguments.size()) +
                       " argumentos.";
        return choice;
    }
    const std::string &given = arguments.front();
    switch (fiscal::os::kindOf(given)) {
    case fiscal::os::PathKind::Folder: choice.files = filesInFolder(given); break;
    // A file is taken as a journal whatever its name, and its neighbours are not looked for.
    case fiscal::os::PathKind::File: choice.files = journalAlone(given); break;
    case fiscal::os::PathKind::Missing:
        choice.error = "Pasta ou diário não encontrado: " + given;
        break;
    case fiscal::os::PathKind::Other:
        choice.error = "Não é uma pasta nem um diário: " + given;
        break;
    }
    return choice;
}

}  // namespace impressora
