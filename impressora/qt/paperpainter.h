// Paints a band of the roll as the roll's core lists it: the white strip
// of each document, its lines in the designed monospace face on their
// backgrounds, the power cuts' marks. Shared by the paper pane and by
// saving a document or the roll as a picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>

#include "design.h"
#include "rollband.h"
#include "rolllayout.h"

namespace impressora::qt {

QColor colour(design::Colour rgb);

struct PaperLook {
    QFont font;
    int charWidth = 8;
    int ascent = 12;
    RollMetrics metrics;
    int stripWidth = 0;  // the designed columns and both margins
};
PaperLook paperLook();

// Paints `band` with its row 0 at the painter's y 0, the strip from x
// `stripX`; an empty band's note in the middle of `area`.
void paintBand(QPainter &painter, const PaperLook &look, const RollBand &band, int stripX, const QRect &area);

}  // namespace impressora::qt
