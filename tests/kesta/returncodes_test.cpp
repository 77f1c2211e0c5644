// Every slot of the message table against the printer's documented texts,
// and the codes that have no slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "documentedcodes.h"
#include "returncodes.h"

namespace {

using documented::CodeCase;
using documented::kCases;

class TraduzRetornoTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(TraduzRetornoTest, GivesTheDocumentedTextOrLeavesTheMessageAlone)
{
    const CodeCase &c = GetParam();
    // The message starts with a known text so that a code without a slot can be seen to leave it
    // alone; starting from an empty string would hide a message that had been cleared.
    const std::string previous = "mensagem anterior";
    std::string message = previous;
    kesta::TraduzRetorno(c.code, message);
    EXPECT_EQ(message, c.text.value_or(previous));
}

INSTANTIATE_TEST_SUITE_P(AllCodes, TraduzRetornoTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodeCase> &info) {
                             // Widened to 64 bits because negating the lowest 32-bit value would
                             // overflow. Test names cannot hold a minus sign, so -1 becomes
                             // "minus1".
                             const std::int64_t code = info.param.code;
                             return (code < 0 ? "minus" + std::to_string(-code)
                                              : std::to_string(code));
                         });

}  // namespace
