// The ready-made states the build makes, restored onto a printer whose
// clock is today's: each reads, and each answers as its name says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "driverenv.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "snapshots.h"

namespace {

using vprinter::test::DriverFiles;

// Sells one fixed item; coupon-open refuses this until the old day has its Z, and one-z-left
// refuses it again after its last Z.
int32_t sell() { return VendaItem("0000000000086", "ITEM", "0001000", "10", "00", "UN", "1"); }
int32_t pay() { return Pagamento("01", "", "0980", "0"); }
int32_t xReading() { return Relatorio_XZ("0"); }
int32_t zReduction() { return Relatorio_XZ("1"); }

// One driver call and the code it must return. EstadoImpressora takes no arguments and is stored
// directly; the others go through a wrapper or lambda that fixes theirs.
struct Call {
    const char *what;
    std::function<int32_t()> call;
    int32_t expected;
};

struct ReadyState {
    const char *name;
    std::function<void(const vprinter::FiscalMemory &)> check;  // the memory restored
    // The calls share one printer, so each starts from what the earlier ones left: the accepted Z
    // is what lets the sale after it through.
    std::vector<Call> calls;                                      // then, in order
};

// Rows stand in the order listSnapshots gives, since AreAllListed compares the two as sequences; a
// new state needs its row in the same place.
const ReadyState kReadyStates[] = {
    {"coupon-open",
     [](const vprinter::FiscalMemory &m) {
         // The coupon was left halfway through payment on an earlier day. Paying on is refused,
         // but cancelling is accepted and clears the way for the Z.
         EXPECT_EQ(m.document, vprinter::DocState::Paying);
         EXPECT_EQ(m.items.size(), 2u);
         EXPECT_EQ(m.payments.size(), 1u);
     },
     {{"the state tells the day waits", EstadoImpressora, DLLMARV3_E_DAY_NOT_CLOSED},
      {"paying the rest", pay, DLLMARV3_E_DAY_NOT_CLOSED},
      {"cancelling the coupon", [] { return CancelaVenda("4"); }, DLLMARV3_ACCEPTED},
      {"its day's Z", zReduction, DLLMARV3_ACCEPTED},
      {"a sale today", sell, DLLMARV3_ACCEPTED}}},
    {"day-left-open",
     [](const vprinter::FiscalMemory &m) {
         // An open day with coupons in it refuses sales yet still gives its X, which reads without
         // closing: the Z after it is accepted too.
         EXPECT_TRUE(m.dayOpen.has_value());
         EXPECT_GT(m.couponsToday, 0);
     },
     {{"a sale", sell, DLLMARV3_E_DAY_NOT_CLOSED},
      {"the state", EstadoImpressora, DLLMARV3_E_DAY_NOT_CLOSED},
      {"the old day's X", xReading, DLLMARV3_ACCEPTED},
      {"its Z", zReduction, DLLMARV3_ACCEPTED},
      {"a sale today", sell, DLLMARV3_ACCEPTED}}},
    {"new-printer",
     [](const vprinter::FiscalMemory &m) {
         EXPECT_EQ(m.coo, 0);
         EXPECT_EQ(m.reductions, 0);
         EXPECT_EQ(m.reductionLimit, vprinter::kDefaultReductionLimit);
         // This blank form is why paying is refused below; the sale before it is accepted, so the
         // refusal comes from the form and not from a missing coupon.
         EXPECT_EQ(m.forms[1], "") << "nothing loaded";
     },
     {{"the state", EstadoImpressora, DLLMARV3_ACCEPTED},
      {"a sale", sell, DLLMARV3_ACCEPTED},
      {"paying with no form loaded", pay, DLLMARV3_E_PAYMENT_FORM_NOT_LOADED}}},
    {"one-z-left",
     [](const vprinter::FiscalMemory &m) { EXPECT_EQ(m.reductionLimit - m.reductions, 1); },
     {{"a sale", sell, DLLMARV3_ACCEPTED},
      {"paying", pay, DLLMARV3_ACCEPTED},
      {"closing", [] { return FechaCupom("OPERADOR"); }, DLLMARV3_ACCEPTED},
      {"the last Z", zReduction, DLLMARV3_ACCEPTED},
      {"a sale after it", sell, DLLMARV3_E_MEMORY_FULL}}},
};

class ReadyStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        marv3::resetForTests();
    }
    void TearDown() override { marv3::resetForTests(); }

    DriverFiles files;
    // The user's folder is a path nothing here creates, so names resolve to the shipped folder
    // alone. It is built from files, which must stay declared above it.
    const vprinter::SnapshotPlaces shipped{files.statePath() + ".none", READY_STATES_DIR};
};

TEST_F(ReadyStates, AreAllListed)
{
    std::vector<std::string> listed;
    for (const vprinter::SnapshotEntry &entry : vprinter::listSnapshots(shipped)) {
        EXPECT_TRUE(entry.shipped) << entry.name;
        listed.push_back(entry.name);
    }
    std::vector<std::string> names;
    for (const ReadyState &state : kReadyStates)
        names.push_back(state.name);
    EXPECT_EQ(listed, names);
}

TEST_F(ReadyStates, EachRestoredOnTodaysClockAnswersAsItsNameSays)
{
    for (const ReadyState &state : kReadyStates) {
        SCOPED_TRACE(state.name);
        // SetUp runs once for the whole loop, so the driver is reset here before the next state
        // replaces the file under it.
        marv3::resetForTests();
        ASSERT_EQ(vprinter::restoreSnapshot(files.statePath(), shipped, state.name), "");
        std::string problem;
        // The file is read before InicializaDLL and the calls, which may change it, so the check
        // sees the state exactly as restored.
        const auto memory = vprinter::parseMemory(DriverFiles::text(files.statePath()), problem);
        ASSERT_TRUE(memory) << problem;
        state.check(*memory);
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        for (const Call &call : state.calls)
            EXPECT_EQ(call.call(), call.expected) << call.what;
    }
}

}  // namespace
