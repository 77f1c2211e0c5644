// A document, or the whole roll, saved as a PNG picture, as text (UTF-8, as
// the tape holds it) or as PDF, drawn as the paper pane draws it.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

#include "paperpainter.h"
#include "savecover.h"
#include "tape.h"

namespace impressora::qt {

// Documents [firstDocument, lastDocument] of `tape` into `path`; empty on
// success, else why not (UTF-8 reason, without the design's prefix). A
// picture shows the marks of `powerCuts` (the lines printed before each).
QString savePaper(const Tape &tape, const PaperLook &look, std::size_t firstDocument,
                  std::size_t lastDocument, PaperFormat format, const QString &path,
                  std::vector<std::size_t> powerCuts = {});

}  // namespace impressora::qt
