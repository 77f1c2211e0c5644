/*
 * Writes a range of a tape's documents to one file as an image, a PDF or plain text. savePaper()
 * first brings the range within the documents there are and then picks the writer, so the writers
 * use first and last unchecked. Each gives an empty string on success, else a text for the user.
 * Only the image receives the power cuts.
 */
#include "paperexport.h"

#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

#include "rolllayout.h"
#include "impressoradesign.h"

namespace impressora::qt {
namespace {

QString savePng(const Tape &tape, const PaperLook &look, std::size_t first, std::size_t last,
                const QString &path, std::vector<std::size_t> powerCuts)
{
    const RollLayout layout(tape, look.metrics);
    // A roll that holds a single document therefore comes out like that document saved alone.
    const bool roll = first != last;
    // One document: its piece of paper alone; more: on the desk, with gaps.
    const std::int64_t top = roll ? 0 : layout.piece(first).top;
    const std::int64_t bottom = roll ? layout.piece(last).bottom + look.metrics.gap : layout.piece(first).bottom;
    const int margin = roll ? look.metrics.gap : 0;
    const std::int64_t height = bottom - top;
    // QImage's own limit: its bytes must fit an int.
    const std::int64_t width = look.stripWidth + 2 * margin;
    // Four bytes a pixel, reckoned in 64 bits so that the product cannot wrap: at a width of 400,
    // 1342177 rows pass and one more is refused. The casts to int below rely on this check.
    if (height <= 0 || height * width * 4 >= std::int64_t{1} << 31)
        return QString::fromUtf8(design::saving.tooLarge);
    QImage image(int(width), int(height), QImage::Format_RGB32);
    // Within the limit the memory may still not be had, which leaves a null image.
    if (image.isNull())
        return QString::fromUtf8(design::saving.tooLarge);
    image.fill(colour(roll ? design::paper.desk : design::paper.strip));
    {
        // The block ends the painter before the image is written.
        QPainter painter(&image);
        RollMarks marks;
        marks.powerCuts = std::move(powerCuts);
        const RollBand band = rollBand(tape, layout, marks, design::rollText(), top, bottom, first, last);
        paintBand(painter, look, band, margin, image.rect());
    }
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return writer.errorString();
    return {};
}

QString saveText(const Tape &tape, std::size_t firstLine, std::size_t lineCount, const QString &path)
{
    // The data goes to a temporary file that replaces the target only in commit(), so a failure
    // leaves an earlier file whole. A failed write makes commit() fail too, which is why write()
    // is not checked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const std::string text = tape.text(firstLine, lineCount);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        return file.errorString();
    return {};
}

// Pages as wide as the strip; each document starts below the last one's
// margin, and a line that does not fit goes to the next page.
QString savePdf(const Tape &tape, const PaperLook &look, std::size_t first, std::size_t last,
                const QString &path)
{
    constexpr int kDpi = 96;
    const int pageHeight = design::saving.pdfPageHeight;
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    // At 96 dots an inch one unit of the painter is one pixel of the look; a strip of 384 becomes
    // 288 points.
    writer.setPageSize(QPageSize(QSizeF(look.stripWidth * 72.0 / kDpi, pageHeight * 72.0 / kDpi),
                                 QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return path;  // the writer says no more than that it cannot write there
    painter.setFont(look.font);
    painter.setPen(colour(design::paper.ink));
    const int margin = look.metrics.margin, lineHeight = look.metrics.lineHeight;
    int y = margin;
    for (std::size_t d = first; d <= last; ++d) {
        // A tape without documents is written as one run of all its lines.
        const std::size_t from = tape.documentCount() > 0 ? tape.document(d).firstLine : 0;
        const std::size_t count = tape.documentCount() > 0 ? tape.document(d).lineCount : tape.lineCount();
        if (d != first)
            y += 2 * margin;
        for (std::size_t line = from; line < from + count; ++line) {
            // y is the line's top. With a page of 1000, a margin of 20 and lines of 16, a line at
            // 964 still fits and one at 965 goes over.
            if (y + lineHeight > pageHeight - margin) {
                writer.newPage();
                y = margin;
            }
            const std::string text = shownLine(tape.line(line), std::size_t(design::paper.columns));
            painter.drawText(margin, y + look.ascent, QString::fromUtf8(text.data(), qsizetype(text.size())));
            y += lineHeight;
        }
    }
    painter.end();
    return {};
}

}  // namespace

QString savePaper(const Tape &tape, const PaperLook &look, std::size_t firstDocument,
                  std::size_t lastDocument, PaperFormat format, const QString &path,
                  std::vector<std::size_t> powerCuts)
{
    const RollLayout layout(tape, look.metrics);
    if (layout.documentCount() == 0)
        return QString::fromUtf8(design::saving.nothing);
    // The last is bounded first, as the first is bounded by it: of 5 documents, 3 to 9 becomes 3
    // to 4, and 7 to 9 becomes 4 alone. The return above keeps the subtraction from wrapping at
    // zero.
    lastDocument = std::min(lastDocument, layout.documentCount() - 1);
    firstDocument = std::min(firstDocument, lastDocument);
    switch (format) {
    case PaperFormat::Png:
        return savePng(tape, look, firstDocument, lastDocument, path, std::move(powerCuts));
    case PaperFormat::Pdf:
        return savePdf(tape, look, firstDocument, lastDocument, path);
    case PaperFormat::Text: {
        if (tape.documentCount() == 0)
            return saveText(tape, 0, tape.lineCount(), path);
        const Document &a = tape.document(firstDocument), &b = tape.document(lastDocument);
        return saveText(tape, a.firstLine, b.firstLine + b.lineCount - a.firstLine, path);
    }
    }
    return {};
}

}  // namespace impressora::qt
