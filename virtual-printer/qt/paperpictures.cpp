// The pictures module: the window's Qt paper export on an offscreen
// surface, over the tape read again here.
#include "paperpictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "follower.h"
#include "paperexport.h"

namespace {

// Qt's notes on the offscreen platform (no runtime folder, ...) are not
// the command's to tell; its failures come back as the export's answer.
void quietly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "virtual-printer: %s\n", message.toLocal8Bit().constData());
}

std::string saved(const char *tapePath, std::size_t first, std::size_t last, bool pdf,
                  std::vector<std::size_t> cuts, const char *path)
{
    // The process's own application, else one of ours for this picture,
    // offscreen: no display.
    int argc = 3;
    char program[] = "virtual-printer", option[] = "-platform", platform[] = "offscreen";
    char *argv[] = {program, option, platform, nullptr};
    std::optional<QGuiApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        qInstallMessageHandler(quietly);
        application.emplace(argc, argv);
    }

    impressora::Tape tape;
    tape.readLinesFrom(tapePath);
    impressora::FollowedFile file(tapePath);
    do {
        const impressora::FileUpdate update = file.read();
        if (!update.error.empty())
            return update.error;
        tape.append(update.text);
    } while (file.more());
    return impressora::qt::savePaper(tape, impressora::qt::paperLook(), first, last,
                                 pdf ? impressora::PaperFormat::Pdf : impressora::PaperFormat::Png,
                                 QString::fromUtf8(path), std::move(cuts))
        .toStdString();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int virtual_printer_save_paper(
    const char *tapePath, std::size_t first, std::size_t last, int pdf, const std::size_t *cuts,
    std::size_t cutCount, const char *path, char *error, std::size_t errorSize)
{
    const std::string why =
        saved(tapePath, first, last, pdf != 0, std::vector<std::size_t>(cuts, cuts + cutCount), path);
    if (why.empty())
        return 0;
    if (errorSize > 0) {
        std::strncpy(error, why.c_str(), errorSize - 1);
        error[errorSize - 1] = '\0';
    }
    return 1;
}
