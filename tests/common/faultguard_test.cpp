#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

#include "faultguard.h"

namespace {

volatile char *noAccessPage()
{
    static void *const page =
        mmap(nullptr, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE,
             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return static_cast<volatile char *>(page);
}

int32_t DRIVER_CALL readsForbidden(int32_t value)
{
    return noAccessPage()[0] + value;
}

int32_t DRIVER_CALL writesForbidden(int32_t value)
{
    noAccessPage()[8] = static_cast<char>(value);
    return value;
}

int32_t DRIVER_CALL answers(int32_t value)
{
    return value * 2;
}

int calls = 0;
void DRIVER_CALL counts(const char *)
{
    ++calls;
}

TEST(FaultGuard, PassesArgumentsAndResultThrough)
{
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 21), 42);
    calls = 0;
    fiscal::guardedCall("counts", &counts, "x");
    EXPECT_EQ(calls, 1);
}

TEST(FaultGuard, FaultInsideTheCallBecomesDriverFaultNamingWhatAndWhere)
{
    try {
        fiscal::guardedCall("DLLQ7_ExecutaComando", &readsForbidden, 1);
        FAIL() << "no fault reported";
    } catch (const fiscal::DriverFault &fault) {
        const std::string text = fault.what();
        EXPECT_EQ(text.rfind("Violação de acesso no endereço ", 0), 0u) << text;
        EXPECT_NE(text.find("durante DLLQ7_ExecutaComando"), std::string::npos) << text;
        EXPECT_NE(text.find("Leitura do endereço"), std::string::npos) << text;
        EXPECT_NE(text.find("no módulo '"), std::string::npos) << text;
    }
}

TEST(FaultGuard, WriteFaultIsToldFromReadFault)
{
    try {
        fiscal::guardedCall("VendaItem", &writesForbidden, 1);
        FAIL() << "no fault reported";
    } catch (const fiscal::DriverFault &fault) {
        EXPECT_NE(std::string(fault.what()).find("Escrita do endereço"), std::string::npos)
            << fault.what();
    }
}

TEST(FaultGuard, GuardWorksAgainAfterAFaultAndThenLeavesNoHandlerBehind)
{
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);

    for (int round = 0; round < 3; ++round)
        EXPECT_THROW(fiscal::guardedCall("f", &readsForbidden, round), fiscal::DriverFault);
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 2), 4);

    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

using FaultGuardDeathTest = ::testing::Test;

TEST_F(FaultGuardDeathTest, FaultOutsideAGuardedCallIsNotSwallowed)
{
    EXPECT_EXIT(
        {
            EXPECT_THROW(fiscal::guardedCall("f", &readsForbidden, 0), fiscal::DriverFault);
            readsForbidden(0);
            std::_Exit(0);
        },
        // Killed by the fault, or by a sanitizer reporting it: never carried on.
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "");
}

}  // namespace
