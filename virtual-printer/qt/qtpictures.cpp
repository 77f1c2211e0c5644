#include "qtpictures.h"

#include "library.h"
#include "paperpictures.h"

namespace vpcli {

QtPictures::QtPictures(std::string module)
    : m_module(module.empty() ? std::string(VIRTUAL_PRINTER_PICTURES_MODULE) : std::move(module))
{
}

bool QtPictures::draws(TapeFormat format) const
{
    return format == TapeFormat::Png || format == TapeFormat::Pdf;
}

std::string QtPictures::save(const std::string &tapePath, const viewer::Tape &, std::size_t first,
                             std::size_t last, TapeFormat format, const std::string &path)
{
    std::string error;
    void *module = fiscal::os::loadLibrary(m_module, error);
    if (module == nullptr)
        return "the pictures module cannot be loaded: " + error;
    const auto save = reinterpret_cast<SavePaper>(fiscal::os::findFunction(module, VIRTUAL_PRINTER_SAVE_PAPER));
    if (save == nullptr)
        return "the pictures module lacks " VIRTUAL_PRINTER_SAVE_PAPER;
    char why[1024] = "";
    if (save(tapePath.c_str(), first, last, format == TapeFormat::Pdf, path.c_str(), why, sizeof why) != 0)
        return why;
    return {};
}

}  // namespace vpcli
