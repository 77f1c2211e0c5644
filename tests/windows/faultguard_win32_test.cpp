// The Windows fault guard: each kind of hardware exception inside a guarded
// call comes back as a DriverFault describing it; the guard keeps working
// after faults, stack overflows included; nothing else is intercepted.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>

#include <thread>

#include "drivercalls.h"
#include "driverthread.h"
#include "faultdriver.h"
#include "faultguard.h"
#include "faultwords.h"

namespace {

using Call = int32_t(DRIVER_CALL *)(int32_t);

std::string faultOf(const char *function, Call fn, int32_t argument = 1)
{
    try {
        fiscal::guardedCall(function, fn, argument);
    } catch (const fiscal::DriverFault &fault) {
        return fault.what();
    }
    return "no fault";
}

constexpr const char *kHex = sizeof(void *) == 8 ? "[0-9A-F]{16}" : "[0-9A-F]{8}";

// What the description says before the data address, if any.
std::string expectedPattern(const char *what, const char *function)
{
    return std::string("^") + what + " no endereço " + kHex +
           " no módulo 'faultdriver\\.dll' durante " + function;
}

const void *pageAt(int offset)
{
    return static_cast<const char *>(forbiddenPage()) + offset;
}

struct FaultCase {
    const char *label;
    Call fn;
    const char *what;
    const char *access;   // nullptr: no data address in the text
    int offset;           // into the no-access page
    friend void PrintTo(const FaultCase &row, std::ostream *os) { *os << row.label; }
};

class WindowsFaultGuard : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WindowsFaultGuard, DescribesTheFaultInTheDriversModule)
{
    const FaultCase &row = GetParam();
    const std::string text = faultOf("DLLQ7_ExecutaComando", row.fn);
    std::string pattern = expectedPattern(row.what, "DLLQ7_ExecutaComando");
    if (row.access)
        pattern += std::string("\\. ") + row.access + " do endereço " +
                   fiscal::hexAddress(pageAt(row.offset));
    pattern += "$";
    EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << text << "\n  vs " << pattern;
}

const FaultCase kFaults[] = {
    {"ReadAccessViolation", &readsForbidden, "Violação de acesso", "Leitura", 0},
    {"WriteAccessViolation", &writesForbidden, "Violação de acesso", "Escrita", 8},
    {"IllegalInstruction", &runsIllegalInstruction, "Instrução inválida", nullptr, 0},
    {"IntegerDivisionByZero", &dividesByZero, "Divisão por zero", nullptr, 0},
    {"StackOverflow", &overflowsStack, "Estouro de pilha", nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowsFaultGuard, ::testing::ValuesIn(kFaults),
    [](const auto &info) { return std::string(info.param.label); });

TEST(WindowsFaultGuardRepeats, ThreeFaultsInARowThenAnOrdinaryCall)
{
    const Call faults[] = {&readsForbidden, &writesForbidden, &dividesByZero};
    for (Call fn : faults)
        EXPECT_NE(faultOf("VendaItem", fn).find("durante VendaItem"), std::string::npos);
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 21), 42);
}

TEST(WindowsFaultGuardRepeats, StackOverflowTwiceThenAnOrdinaryCall)
{
    // The second overflow is caught only if the first left a new guard page.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(faultOf("LeRegistrador", &overflowsStack).rfind("Estouro de pilha", 0), 0u)
            << "round " << round;
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 2), 4);
}

// The programs make every call on their driver thread, through the call
// route: the guard catches there and the fault comes back to the caller.
struct DriverThreadRoute {
    fiscal::DriverThread thread;
    fiscal::DriverRoute route{thread};
};

std::string routedFaultOf(fiscal::CallRoute &route, const char *function, Call fn)
{
    try {
        fiscal::driverCall(&route, function, fn, 1);
    } catch (const fiscal::DriverFault &fault) {
        return fault.what();
    }
    return "no fault";
}

class WindowsFaultGuardOnTheDriverThread : public ::testing::TestWithParam<FaultCase> {
protected:
    DriverThreadRoute route;
};

TEST_P(WindowsFaultGuardOnTheDriverThread, ThreeInARowCaughtThereDescribedHereThenAnOrdinaryCall)
{
    const FaultCase &row = GetParam();
    for (int round = 0; round < 3; ++round) {
        const std::string text = routedFaultOf(route.route, "DLLQ7_ExecutaComando", row.fn);
        EXPECT_TRUE(std::regex_search(text, std::regex(expectedPattern(row.what,
                                                                       "DLLQ7_ExecutaComando"))))
            << "round " << round << ": " << text;
    }
    std::thread::id caller;
    EXPECT_EQ(fiscal::driverCall(&route.route, "answers", &answers, 21), 42);
    route.thread.run([&] { caller = std::this_thread::get_id(); });
    EXPECT_NE(caller, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowsFaultGuardOnTheDriverThread, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(WindowsFaultGuardOnTheDriverThreadRepeats, EveryKindThenStackOverflowTwiceThenAnOrdinaryCall)
{
    DriverThreadRoute route;
    for (const FaultCase &row : kFaults)
        EXPECT_EQ(routedFaultOf(route.route, "VendaItem", row.fn).rfind(row.what, 0), 0u) << row.label;
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(routedFaultOf(route.route, "LeRegistrador", &overflowsStack).rfind("Estouro de pilha", 0), 0u)
            << "round " << round;
    EXPECT_EQ(fiscal::driverCall(&route.route, "answers", &answers, 2), 4);
}

// Thrown in this program: with i686's DWARF unwinding and the runtime linked
// into each module, no C++ exception crosses a DLL's edge (a driver's C
// interface never throws one).
int32_t DRIVER_CALL throwsLanguageException(int32_t)
{
    throw std::runtime_error("a C++ exception, not a fault");
}

TEST(WindowsFaultGuardPassThrough, ArgumentsResultAndLanguageExceptionsAreUntouched)
{
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 21), 42);
    EXPECT_THROW(fiscal::guardedCall("throws", &throwsLanguageException, 0), std::runtime_error);
    EXPECT_EQ(faultOf("after", &readsForbidden).rfind("Violação de acesso", 0), 0u);
}

// A click's work runs inside the window procedure: the guard works there too.
LRESULT CALLBACK faultingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message != WM_APP)
        return DefWindowProcW(window, message, wparam, lparam);
    auto *text = reinterpret_cast<std::string *>(lparam);
    *text = faultOf("Button1Click", &readsForbidden);
    return 1;
}

TEST(WindowsFaultGuardInWindow, FaultInsideAWindowProcedureIsCaughtThere)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = faultingProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"FaultGuardTestWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    for (int round = 0; round < 2; ++round) {
        std::string text;
        EXPECT_EQ(SendMessageW(window, WM_APP, 0, reinterpret_cast<LPARAM>(&text)), 1);
        EXPECT_NE(text.find("durante Button1Click"), std::string::npos) << text;
    }
    DestroyWindow(window);
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

using WindowsFaultGuardDeathTest = ::testing::Test;

TEST_F(WindowsFaultGuardDeathTest, FaultOutsideAGuardedCallIsNotSwallowed)
{
    EXPECT_EXIT(
        {
            // No error box: the process ends as Windows ends it.
            SetErrorMode(SEM_NOGPFAULTERRORBOX);
            EXPECT_EQ(faultOf("f", &readsForbidden).rfind("Violação", 0), 0u);
            readsForbidden(0);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(static_cast<int>(EXCEPTION_ACCESS_VIOLATION)), "");
}

}  // namespace
