// What a save of the paper covers: the selected line's document, else the
// newest, or the whole roll; nothing while no line is printed. Documents
// are counted as the roll draws them: a tape of lines and no documents is
// one document.
#pragma once

#include <cstddef>
#include <optional>

#include "tape.h"

namespace impressora {

enum class SaveScope { Document, Roll };
// What a save writes.
enum class PaperFormat { Png, Text, Pdf };

struct SaveCover {
    std::size_t firstDocument = 0, lastDocument = 0;  // both included
    std::size_t firstLine = 0, lineCount = 0;
    bool operator==(const SaveCover &) const = default;
};

// None: nothing printed to save. A selected line the tape does not hold
// (yet, or any more) counts as none selected.
std::optional<SaveCover> saveCover(const Tape &tape, SaveScope scope,
                                   std::optional<std::size_t> selectedLine);

}  // namespace impressora
