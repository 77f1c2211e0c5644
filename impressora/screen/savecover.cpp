/*
 * Works out which documents and lines a save takes from the tape's own counts.
 */
#include "savecover.h"

namespace impressora {

std::optional<SaveCover> saveCover(const Tape &tape, SaveScope scope,
                                   std::optional<std::size_t> selectedLine)
{
    const std::size_t lines = tape.lineCount();
    if (lines == 0)
        return std::nullopt;
    const std::size_t documents = tape.documentCount();
    // The test for no documents keeps documents - 1 from wrapping round to a huge index.
    if (scope == SaveScope::Roll)
        return SaveCover{0, documents == 0 ? 0 : documents - 1, 0, lines};
    if (documents == 0)
        return SaveCover{0, 0, 0, lines};
    // With three documents and no usable selection this gives index 2.
    const std::size_t document =
        selectedLine && *selectedLine < lines ? tape.documentOfLine(*selectedLine) : documents - 1;
    const Document chosen = tape.document(document);
    return SaveCover{document, document, chosen.firstLine, chosen.lineCount};
}

}  // namespace impressora
