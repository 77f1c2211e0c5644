/*
 * Raises real faults inside calls made through fiscal::guardedCall and checks that they come back
 * as DriverFault, with a text that tells what happened, where and during which function. Small
 * functions with the drivers' calling convention play the driver. One table of fault kinds serves
 * direct calls, calls under a FaultGuardScope and calls routed to a driver thread. Normal calls
 * after the faults show that the guard still works, and the death tests show that a fault outside
 * a guarded call still ends the process.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <thread>

#include "drivercalls.h"
#include "driverthread.h"
#include "fault.h"
#include "faultguard.h"

namespace {

// The page is mapped once, on first use, and kept for the life of the process. PROT_NONE makes
// both reads and writes fault, and volatile keeps the compiler from dropping an access whose
// result is not needed.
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

// Shared by the whole process, so a test sets it to zero before it counts.
int calls = 0;
void DRIVER_CALL counts(const char *)
{
    ++calls;
}

TEST(FaultGuard, PassesArgumentsAndResultThrough)
{
    // Covers a function with a result and one returning void, which the guard must both pass
    // through.
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 21), 42);
    calls = 0;
    fiscal::guardedCall("counts", &counts, "x");
    EXPECT_EQ(calls, 1);
}

TEST(FaultGuard, FaultInsideTheCallBecomesDriverFaultNamingWhatAndWhere)
{
    try {
        fiscal::guardedCall("DLLQ7_ExecutaComando", &readsForbidden, 1);
        // FAIL records the failure and returns from the test, so a guard that reports nothing
        // cannot pass silently.
        FAIL() << "no fault reported";
    } catch (const fiscal::DriverFault &fault) {
        const std::string text = fault.what();
        // rfind with position 0 tries the start of the text only, so a result of 0 means "starts
        // with".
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
    // With a null new action, sigaction only reads the handler in place.
    sigaction(SIGSEGV, nullptr, &before);

    // One caught fault would not prove enough: if leaving the handler kept SIGSEGV blocked, the
    // next fault would kill the process instead of being caught.
    for (int round = 0; round < 3; ++round)
        EXPECT_THROW(fiscal::guardedCall("f", &readsForbidden, round), fiscal::DriverFault);
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 2), 4);

    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

// The stand-in drivers' fault kinds, raised for real inside a guarded call.
using vprinter::FaultKind;

// There is no return statement, so raiseFault must not come back for any kind passed in.
int32_t DRIVER_CALL raises(int32_t kind)
{
    vprinter::raiseFault(static_cast<FaultKind>(kind));
}

// Gives the fault's text, or a marker when nothing was thrown. The marker matches no row's opening
// words, so expectDescribes fails on it.
std::string faultText(FaultKind kind)
{
    try {
        fiscal::guardedCall("VendaItem", &raises, static_cast<int32_t>(kind));
    } catch (const fiscal::DriverFault &fault) {
        return fault.what();
    }
    return "no fault reported";
}

// What the text for one kind of fault must look like. A null detail means that nothing may follow
// the function's name.
struct KindCase {
    FaultKind kind;
    const char *name;
    const char *starts;  // what the text opens with
    const char *detail;  // what it says after the function, if anything
    friend void PrintTo(const KindCase &row, std::ostream *os) { *os << row.name; }
};

// The stack row must stay third, because several tests refer to it as kKinds[2]. The names end up
// in the test names.
const KindCase kKinds[] = {
    {FaultKind::Read, "read", "Violação de acesso no endereço ", ". Leitura do endereço "},
    {FaultKind::Write, "write", "Violação de acesso no endereço ", ". Escrita do endereço "},
    {FaultKind::Stack, "stack", "Estouro de pilha no endereço ", nullptr},
    {FaultKind::Divide, "divide", "Divisão por zero no endereço ", nullptr},
    {FaultKind::Illegal, "illegal", "Instrução inválida no endereço ", nullptr},
};

// Checks the text in three parts: how it opens, the function's name after the quote that closes
// the module's name, and the rest. The module and the address differ from run to run and are not
// compared.
void expectDescribes(const std::string &text, const KindCase &row)
{
    EXPECT_EQ(text.rfind(row.starts, 0), 0u) << text;
    const auto during = text.find("' durante VendaItem");
    // Without this stop, the substr below would start from a meaningless position. It leaves this
    // helper only; the calling test goes on.
    ASSERT_NE(during, std::string::npos) << text;
    const std::string rest = text.substr(during + std::string("' durante VendaItem").size());
    // A read must go on with ". Leitura do endereço " and then the address, while a stack overflow
    // must end right after "VendaItem".
    if (row.detail)
        EXPECT_EQ(rest.rfind(row.detail, 0), 0u) << text;
    else
        EXPECT_EQ(rest, "") << text;
}

// The handler's stack is there, and not left in use by the jump out of it.
void expectSignalStackReady()
{
    stack_t current{};
    // With a null new stack, sigaltstack only reports the current one. A handler for stack
    // overflow needs such a stack, since the normal one has no room left.
    ASSERT_EQ(sigaltstack(nullptr, &current), 0);
    EXPECT_EQ(current.ss_flags & SS_DISABLE, 0);
    EXPECT_EQ(current.ss_flags & SS_ONSTACK, 0);
}

class FaultGuardKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FaultGuardKinds, ThreeInARowEachCaughtAndDescribedThenANormalCallWorks)
{
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The signal stack is looked at after each round, so the round that first left it unusable
        // is the one named.
        expectDescribes(faultText(GetParam().kind), GetParam());
        expectSignalStackReady();
    }
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 5), 10);
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaultGuardKinds, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

// The parameterised tests repeat one kind; here the kinds follow each other on one thread, so
// state left by one of them would disturb the next.
TEST(FaultGuard, EveryKindInTurnThenStackOverflowTwiceThenANormalCall)
{
    for (const KindCase &row : kKinds) {
        SCOPED_TRACE(row.name);
        expectDescribes(faultText(row.kind), row);
    }
    // Two overflows in a row need the handler's stack to be free again after the first.
    for (int round = 0; round < 2; ++round)
        expectDescribes(faultText(FaultKind::Stack), kKinds[2]);
    expectSignalStackReady();
    EXPECT_EQ(fiscal::guardedCall("answers", &answers, 4), 8);
}

TEST(FaultGuard, StackOverflowOnAnotherThreadIsCaughtThere)
{
    // A fresh thread has no handler stack until it enters a guard.
    std::string first, second;
    int answer = 0;
    // The thread only gathers results, and the checks run after join, when its writes are
    // complete. faultText catches the DriverFault on that thread; an exception that left the
    // thread's function would end the process.
    std::thread([&] {
        first = faultText(FaultKind::Stack);
        second = faultText(FaultKind::Stack);
        answer = fiscal::guardedCall("answers", &answers, 6);
    }).join();
    expectDescribes(first, kKinds[2]);
    expectDescribes(second, kKinds[2]);
    EXPECT_EQ(answer, 12);
}

// Under a scope the handlers stay in place between calls: every kind is
// still caught, the signal mask is what it was before, and once the scope
// ends no handler is left behind.
TEST(FaultGuardScope, EveryKindCaughtWithTheMaskKeptAndNothingLeftAfter)
{
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    sigset_t maskBefore;
    // With a null set, pthread_sigmask changes nothing and only stores the current mask.
    pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore);
    {
        // The inner block ends the scope before the handler is read again below.
        const fiscal::FaultGuardScope scope;
        struct sigaction held {};
        sigaction(SIGSEGV, nullptr, &held);
        EXPECT_NE(held.sa_sigaction, before.sa_sigaction) << "in place between calls";
        for (const KindCase &row : kKinds) {
            SCOPED_TRACE(row.name);
            expectDescribes(faultText(row.kind), row);
            sigset_t mask;
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            // The first four are the signals that faults arrive as; SIGUSR1 has no part in them
            // and shows that the rest of the mask is left alone too.
            for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGUSR1})
                EXPECT_EQ(sigismember(&mask, signal), sigismember(&maskBefore, signal)) << signal;
        }
        expectDescribes(faultText(FaultKind::Stack), kKinds[2]);
        expectSignalStackReady();
        EXPECT_EQ(fiscal::guardedCall("answers", &answers, 3), 6);
    }
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

using FaultGuardScopeDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest before the others, so that the child process
// is started before other tests have made threads.
TEST_F(FaultGuardScopeDeathTest, AFaultBetweenGuardedCallsStillKills)
{
    // The statement runs in a child process. Its second read is made without guardedCall though
    // the scope's handlers are in place, and _Exit(0) is reached only if that read is survived.
    // The predicate rejects exactly that status.
    EXPECT_EXIT(
        {
            const fiscal::FaultGuardScope scope;
            EXPECT_THROW(fiscal::guardedCall("f", &readsForbidden, 0), fiscal::DriverFault);
            readsForbidden(0);
            std::_Exit(0);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "");
}

// The programs make every call on their driver thread, through the call
// route: the guard catches there and the fault comes back to the caller.
struct DriverThreadRoute {
    // Members are built in the order they are declared and destroyed in reverse, so the thread is
    // there before the route takes it and goes after it.
    fiscal::DriverThread thread;
    fiscal::DriverRoute route{thread};
};

// Written on the driver thread and read by the test after driverCall has returned the function's
// result, so the two accesses do not overlap.
std::thread::id g_caller;
int32_t DRIVER_CALL notesCaller(int32_t value)
{
    g_caller = std::this_thread::get_id();
    return value + 1;
}

// The routed form of faultText: the catch is on the calling thread, so a text here means that the
// fault crossed over from the driver thread.
std::string routedFaultText(fiscal::CallRoute &route, FaultKind kind)
{
    try {
        fiscal::driverCall(&route, "VendaItem", &raises, static_cast<int32_t>(kind));
    } catch (const fiscal::DriverFault &fault) {
        return fault.what();
    }
    return "no fault reported";
}

class OnTheDriverThread : public ::testing::TestWithParam<KindCase> {
protected:
    // GoogleTest builds a fixture for each test, so every kind starts with a driver thread of its
    // own.
    DriverThreadRoute route;
};

TEST_P(OnTheDriverThread, ThreeInARowEachCaughtThereAndDescribedHereThenANormalCallWorks)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        expectDescribes(routedFaultText(route.route, GetParam().kind), GetParam());
    }
    // The thread that survived three faults must still answer. The ids show that the call ran on
    // it and not on the test's own thread.
    EXPECT_EQ(fiscal::driverCall(&route.route, "notesCaller", &notesCaller, 5), 6);
    EXPECT_EQ(g_caller, route.thread.id());
    EXPECT_NE(g_caller, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OnTheDriverThread, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FaultGuardOnTheDriverThread, EveryKindInTurnThenStackOverflowTwiceThenANormalCall)
{
    // One driver thread takes all the kinds in turn, so its signal stack and handlers are used
    // again from fault to fault.
    DriverThreadRoute route;
    for (const KindCase &row : kKinds) {
        SCOPED_TRACE(row.name);
        expectDescribes(routedFaultText(route.route, row.kind), row);
    }
    for (int round = 0; round < 2; ++round)
        expectDescribes(routedFaultText(route.route, FaultKind::Stack), kKinds[2]);
    // The id is compared once more after the faults, to show that the route still leads to the
    // same thread.
    EXPECT_EQ(fiscal::driverCall(&route.route, "notesCaller", &notesCaller, 1), 2);
    EXPECT_EQ(g_caller, route.thread.id());
}

using FaultGuardDeathTest = ::testing::Test;

// A guarded fault comes first, so this also covers a handler that stays behind after the guard has
// done its work.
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

class FaultGuardKindsDeathTest : public ::testing::TestWithParam<KindCase> {};

// Repeats the check for each kind, since the kinds arrive as different signals and a handler could
// be left behind for just one of them. The kind is first caught and described, then raised with no
// guard around it.
TEST_P(FaultGuardKindsDeathTest, SameFaultOutsideAGuardedCallStillKills)
{
    EXPECT_EXIT(
        {
            expectDescribes(faultText(GetParam().kind), GetParam());
            raises(static_cast<int32_t>(GetParam().kind));
            std::_Exit(0);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "");
}

// The names come from the table, so a failure in the child process can be traced to its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, FaultGuardKindsDeathTest, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
