// A click's work under reportingFaults, against a view that records what it
// was asked to show.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "driverfault.h"
#include "reporting.h"

namespace {

class RecordingView : public fiscal::FaultView {
public:
    // Copies the text, as the view passed in may not outlive the call.
    void showFault(std::string_view text) override { faults.emplace_back(text); }
    std::vector<std::string> faults;
};

// What the fault is thrown with, and the text the view must then receive.
struct FaultCase {
    const char *description;
    const char *shown;
};

TEST(ReportingFaults, AFaultEndsTheWorkAndIsShownWithTheFullStopRule)
{
    // A full stop is added after a digit or a letter, even one of several bytes, and not after '.'
    // or ')'. So "0000" gains one and "(1)" does not.
    const FaultCase rows[] = {
        {"Violação de acesso durante VendaItem. Leitura do endereço 0000",
         "Violação de acesso durante VendaItem. Leitura do endereço 0000."},
        {"Divisão por zero durante LeSensor.", "Divisão por zero durante LeSensor."},
        {"fault in endereço", "fault in endereço."},  // ends in a UTF-8 letter
        {"fault (1)", "fault (1)"},                     // ')' sorts before '.'
    };
    for (const FaultCase &row : rows) {
        // A fresh view for each row, so the comparison below also proves that exactly one fault
        // was shown.
        RecordingView view;
        bool after = false;
        fiscal::reportingFaults(view, [&] {
            throw fiscal::DriverFault(row.description);
            // Reached only if the throw did not end the work.
            after = true;
        });
        EXPECT_FALSE(after) << row.description;
        EXPECT_EQ(view.faults, std::vector<std::string>{row.shown}) << row.description;
    }
}

TEST(ReportingFaults, WorkWithoutAFaultRunsToItsEndAndShowsNothing)
{
    RecordingView view;
    int steps = 0;
    fiscal::reportingFaults(view, [&] { steps += 2; });
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(view.faults.empty());
}

TEST(ReportingFaults, OtherErrorsAreNotSwallowed)
{
    RecordingView view;
    // A std::logic_error must pass through to the caller, and the view must not present it as a
    // driver fault.
    EXPECT_THROW(fiscal::reportingFaults(view, [] { throw std::logic_error("bug"); }),
                 std::logic_error);
    EXPECT_TRUE(view.faults.empty());
}

}  // namespace
