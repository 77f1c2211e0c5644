/*
 * Hands each picture to a C function in a separately loaded module, so this code calls nothing of
 * Qt itself. The constructor only settles the module's path. A save then loads the module, finds
 * its one entry point and turns the answer into a string, empty on success.
 */
#include "qtpictures.h"

#include "library.h"
#include "paperpictures.h"
#include "paths.h"

namespace vpcli {
namespace {

// Beside the program, by its full path: a bare name would be looked up
// along the caller's run path, which a sanitizer's dlopen does not carry.
std::string besideTheProgram()
{
    const std::string program = fiscal::os::programFile();
    if (program.empty())
        return VIRTUAL_PRINTER_PICTURES_MODULE;
    return fiscal::os::joined(fiscal::os::folderOf(program), VIRTUAL_PRINTER_PICTURES_MODULE);
}

}  // namespace

QtPictures::QtPictures(std::string module)
    : m_module(module.empty() ? besideTheProgram() : std::move(module))
{
}

bool QtPictures::draws(TapeFormat format) const
{
    return format == TapeFormat::Png || format == TapeFormat::Pdf;
}

// The tape in memory goes unused: the module reads `tapePath` again, so the picture shows the file
// as it stands then.
std::string QtPictures::save(const std::string &tapePath, const impressora::Tape &, std::size_t first,
                             std::size_t last, TapeFormat format, const std::string &path,
                             const std::vector<std::size_t> &powerCuts)
{
    std::string error;
    void *module = fiscal::os::loadLibrary(m_module, error);
    if (module == nullptr)
        return "the pictures module cannot be loaded: " + error;
    const auto save = reinterpret_cast<SavePaper>(fiscal::os::findFunction(module, VIRTUAL_PRINTER_SAVE_PAPER));
    if (save == nullptr)
        return "the pictures module lacks " VIRTUAL_PRINTER_SAVE_PAPER;
    // Holds up to 1023 bytes of the reason and the ending zero.
    char why[1024] = "";
    if (save(tapePath.c_str(), first, last, format == TapeFormat::Pdf, powerCuts.data(), powerCuts.size(),
             path.c_str(), why, sizeof why) != 0)
        return why;
    return {};
}

}  // namespace vpcli
