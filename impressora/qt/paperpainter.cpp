/*
 * Turns a laid-out band of the roll into QPainter calls. paperLook() measures the designed font
 * and derives the character width, line metrics and strip width from it; paintBand() places
 * everything by those numbers, so the look's font and its measures must stay together. Painting
 * goes in layers, later over earlier: the strips, then the lines with their backgrounds, then the
 * power cuts.
 */
#include "paperpainter.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

#include "powercut.h"
#include "impressoradesign.h"

namespace impressora::qt {

QColor colour(design::Colour rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}

PaperLook paperLook()
{
    const design::Paper &paper = design::paper;
    PaperLook result;
    // The designed face, else the one with its widths that Linux carries.
    result.font.setFamilies({QString::fromUtf8(paper.font.face), QStringLiteral("Liberation Mono")});
    result.font.setStyleHint(QFont::Monospace);
    result.font.setFixedPitch(true);
    // setPixelSize() takes only sizes above zero, so the magnitude of the design's height is used,
    // whatever its sign.
    result.font.setPixelSize(std::abs(paper.font.height));
    result.font.setBold(paper.font.bold);
    // Everything below is measured from this font, so its face, size and weight have to be settled
    // before this point.
    const QFontMetrics metrics(result.font);
    result.charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    result.ascent = metrics.ascent();
    // Qt's pixels are the design's own: its devices scale them.
    result.metrics = design::paperMetrics(metrics.height(), 96);
    result.stripWidth = design::paperStripWidth(result.charWidth, result.metrics);
    return result;
}

namespace {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A dashed rule across the strip, its words on the paper where the core
// found room for them.
void paintPowerCut(QPainter &painter, const PaperLook &look, const PowerCutMark &mark, int stripX)
{
    const QColor red = colour(design::paper.powerCut);
    painter.setPen(QPen(red, 1, Qt::DashLine));
    const int rule = int(mark.rule);
    // Both ends of the line are drawn, hence the - 1: a strip 200 wide at x 10 ends at pixel 209.
    painter.drawLine(stripX, rule, stripX + look.stripWidth - 1, rule);
    if (!mark.textTop)
        return;
    const std::string_view words = design::paper.powerCutText;
    const int x = stripX + look.metrics.margin + int(mark.textColumn) * look.charWidth;
    // One blank column stands on either side of the words: 10 columns of 8 pixels give a box 96
    // wide, with the text starting 8 pixels in.
    const QRect box(x, int(*mark.textTop), int(paperColumns(words) + 2) * look.charWidth, look.metrics.lineHeight);
    painter.fillRect(box, colour(design::paper.strip));
    painter.setPen(red);
    painter.drawText(x + look.charWidth, box.top() + look.ascent, utf8(words));
}

}  // namespace

void paintBand(QPainter &painter, const PaperLook &look, const RollBand &band, int stripX, const QRect &area)
{
    painter.setFont(look.font);
    if (band.empty) {
        painter.setPen(colour(design::paper.strip));
        painter.drawText(area, Qt::AlignCenter, QString::fromUtf8(design::paper.empty));
        return;
    }
    for (const RollBand::Piece &piece : band.pieces)
        painter.fillRect(stripX, int(piece.top), look.stripWidth, int(piece.bottom - piece.top),
                         colour(design::paper.strip));
    const int textX = stripX + look.metrics.margin;
    for (const RollBand::Line &line : band.lines) {
        if (line.tone != PaperTone::Plain)
            painter.fillRect(stripX, int(line.top), look.stripWidth, look.metrics.lineHeight,
                             colour(design::paperTone(line.tone)));
        painter.setPen(colour(design::paper.ink));
        // drawText() at a point takes the baseline, so the ascent is added to the line's top.
        painter.drawText(textX, int(line.top) + look.ascent, utf8(line.text));
    }
    for (const PowerCutMark &cut : band.cuts)
        paintPowerCut(painter, look, cut, stripX);
}

}  // namespace impressora::qt
