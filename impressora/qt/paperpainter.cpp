#include "paperpainter.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

#include "powercut.h"
#include "viewerdesign.h"

namespace viewer::qt {

QColor colour(design::Colour rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}

PaperLook paperLook()
{
    const look::Paper &paper = look::paper;
    PaperLook result;
    // The designed face, else the one with its widths that Linux carries.
    result.font.setFamilies({QString::fromUtf8(paper.font.face), QStringLiteral("Liberation Mono")});
    result.font.setStyleHint(QFont::Monospace);
    result.font.setFixedPitch(true);
    result.font.setPixelSize(std::abs(paper.font.height));
    result.font.setBold(paper.font.bold);
    const QFontMetrics metrics(result.font);
    result.charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    result.ascent = metrics.ascent();
    result.metrics.lineHeight = metrics.height() + paper.lineSpacing;
    result.metrics.margin = paper.margin;
    result.metrics.gap = paper.documentGap;
    result.stripWidth = paper.columns * result.charWidth + 2 * paper.margin;
    return result;
}

namespace {

// A dashed rule across the strip, its words on the paper where the core
// found room for them.
void paintPowerCut(QPainter &painter, const PaperLook &look, const PowerCutMark &mark, std::int64_t top,
                   int stripX)
{
    const QColor red = colour(look::paper.powerCut);
    painter.setPen(QPen(red, 1, Qt::DashLine));
    const int rule = int(mark.rule - top);
    painter.drawLine(stripX, rule, stripX + look.stripWidth - 1, rule);
    if (!mark.textTop)
        return;
    const std::string_view words = look::paper.powerCutText;
    const int x = stripX + look::paper.margin + int(mark.textColumn) * look.charWidth;
    const QRect box(x, int(*mark.textTop - top), int(paperColumns(words) + 2) * look.charWidth,
                    look.metrics.lineHeight);
    painter.fillRect(box, colour(look::paper.strip));
    painter.setPen(red);
    painter.drawText(x + look.charWidth, box.top() + look.ascent,
                     QString::fromUtf8(words.data(), qsizetype(words.size())));
}

}  // namespace

void paintRoll(QPainter &painter, const Tape &tape, const PaperLook &look, std::int64_t top,
               std::int64_t bottom, int stripX, const LineMarks &marks, std::size_t firstDocument,
               std::size_t lastDocument)
{
    const RollLayout layout(tape, look.metrics);
    if (layout.documentCount() == 0 || bottom <= top)
        return;
    lastDocument = std::min(lastDocument, layout.documentCount() - 1);
    const look::Paper &paper = look::paper;
    const auto at = [top](std::int64_t y) { return int(y - top); };
    painter.setFont(look.font);

    const std::size_t firstLine = layout.firstLineFrom(top);
    // The piece before the first line's may still show its foot.
    const std::size_t firstLineDocument =
        firstLine < tape.lineCount() ? layout.documentOf(firstLine) : layout.documentCount() - 1;
    const std::size_t fromDocument = std::max(firstDocument, firstLineDocument - (firstLineDocument > 0));
    for (std::size_t d = fromDocument; d <= lastDocument; ++d) {
        const RollLayout::Piece piece = layout.piece(d);
        if (piece.top >= bottom)
            break;
        if (piece.bottom <= top)
            continue;
        painter.fillRect(stripX, at(piece.top), look.stripWidth, int(piece.bottom - piece.top),
                         colour(paper.strip));
    }

    const int textX = stripX + paper.margin;
    for (std::size_t line = firstLine; line < tape.lineCount(); ++line) {
        const std::size_t document = layout.documentOf(line);
        if (document < firstDocument)
            continue;
        if (document > lastDocument)
            break;
        const std::int64_t y = layout.lineTop(line);
        if (y >= bottom)
            break;
        const bool marked = line >= marks.markedFirst && line < marks.markedFirst + marks.markedCount;
        if (marks.selected == line || marked)
            painter.fillRect(stripX, at(y), look.stripWidth, look.metrics.lineHeight,
                             colour(marks.selected == line ? paper.selected : paper.marked));
        painter.setPen(colour(paper.ink));
        const std::string text = shownLine(tape.line(line), std::size_t(paper.columns));
        painter.drawText(textX, at(y) + look.ascent, QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    for (const std::size_t cut : marks.powerCuts)
        paintPowerCut(painter, look, powerCutMark(tape, layout, cut, look::paper.powerCutText, paper.columns),
                      top, stripX);
}

}  // namespace viewer::qt
