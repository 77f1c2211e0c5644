// A document or the whole roll saved: as text (UTF-8, as the tape holds
// it) or as a PNG picture drawn as the paper pane draws it, encoded by the
// Windows Imaging Component. Empty on success, else the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rolldrawing.h"

namespace impressora::win32 {

std::string saveText(const std::wstring &path, const std::string &text);
// Pixel rows [top, bottom) of the roll, as wide as the paper, with the
// marks of `powerCuts` (the lines printed before each).
std::string savePicture(const std::wstring &path, const Tape &tape, const RollLook &look,
                        std::int64_t top, std::int64_t bottom, std::vector<std::size_t> powerCuts = {});

}  // namespace impressora::win32
