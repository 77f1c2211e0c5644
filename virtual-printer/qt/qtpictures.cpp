#include "qtpictures.h"

#include "paperexport.h"

namespace vpcli {

QtPictures::QtPictures() = default;
QtPictures::~QtPictures() = default;

bool QtPictures::draws(TapeFormat format) const
{
    return format == TapeFormat::Png || format == TapeFormat::Pdf;
}

std::string QtPictures::save(const viewer::Tape &tape, std::size_t first, std::size_t last, TapeFormat format,
                             const std::string &path)
{
    if (QGuiApplication::instance() == nullptr)
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    const viewer::qt::PaperFormat as = format == TapeFormat::Pdf ? viewer::qt::PaperFormat::Pdf
                                                                 : viewer::qt::PaperFormat::Png;
    return viewer::qt::savePaper(tape, viewer::qt::paperLook(), first, last, as, QString::fromUtf8(path))
        .toStdString();
}

}  // namespace vpcli
