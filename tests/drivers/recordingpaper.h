// Paper that keeps every printed line, for looking at what the printer did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "paper.h"

namespace vprinter::test {

class RecordingPaper final : public Paper {
public:
    void printLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

}  // namespace vprinter::test
