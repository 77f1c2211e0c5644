// Draws pieces of the roll: the white strip of each document, its lines in
// the designed monospace face, the marked and selected lines. Shared by the
// paper pane and by saving a document or the roll as a picture or PDF.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "design.h"
#include "rolllayout.h"
#include "tape.h"

namespace viewer::qt {

QColor colour(design::Colour rgb);

struct PaperLook {
    QFont font;
    int charWidth = 8;
    int ascent = 12;
    RollMetrics metrics;
    int stripWidth = 0;  // the designed columns and both margins
};
PaperLook paperLook();

struct LineMarks {
    std::size_t markedFirst = 0, markedCount = 0;
    std::optional<std::size_t> selected;
    std::vector<std::size_t> powerCuts;  // the lines printed before each cut
};

// Paints roll rows [top, bottom) with roll row `top` at the painter's y 0,
// the strip from x `stripX`. Only documents [firstDocument, lastDocument]
// are drawn.
void paintRoll(QPainter &painter, const Tape &tape, const PaperLook &look, std::int64_t top,
               std::int64_t bottom, int stripX, const LineMarks &marks,
               std::size_t firstDocument = 0, std::size_t lastDocument = SIZE_MAX);

}  // namespace viewer::qt
