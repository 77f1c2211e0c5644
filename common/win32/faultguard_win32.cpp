// The Windows side of faultguard.h: a vectored exception handler, present
// only while a guarded call runs, takes a hardware exception raised on the
// calling thread and jumps back to the frame saved just before the call.
#include "faultguard.h"

#include <windows.h>

#include <malloc.h>

#include "faultwords.h"

namespace fiscal {
namespace {

thread_local detail::GuardFrame *t_current = nullptr;

bool isHardwareFault(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        // C++ exceptions, breakpoints, debugger notices: never ours.
        return false;
    }
}

// Runs on what is left of the stack after an overflow: records and jumps,
// nothing more.
LONG CALLBACK onException(EXCEPTION_POINTERS *pointers)
{
    detail::GuardFrame *frame = t_current;
    const EXCEPTION_RECORD *record = pointers->ExceptionRecord;
    if (frame == nullptr || !isHardwareFault(record->ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    frame->exception = record->ExceptionCode;
    frame->codeAddress = record->ExceptionAddress;
    if ((record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
         record->ExceptionCode == EXCEPTION_IN_PAGE_ERROR) &&
        record->NumberParameters >= 2) {
        frame->code = static_cast<int>(record->ExceptionInformation[0]);
        frame->write = record->ExceptionInformation[0] == 1;
        frame->dataAddress = reinterpret_cast<void *>(record->ExceptionInformation[1]);
    }
    longjmp(frame->resume, 1);
}

FaultKind kindOf(unsigned long exception)
{
    switch (exception) {
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
        return FaultKind::IllegalInstruction;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return FaultKind::DivisionByZero;
    case EXCEPTION_INT_OVERFLOW:
        return FaultKind::Arithmetic;
    case EXCEPTION_STACK_OVERFLOW:
        return FaultKind::StackOverflow;
    default:
        return FaultKind::AccessViolation;
    }
}

FaultAccess accessOf(int code)
{
    // The access-violation record's first word: 0 read, 1 write, 8 execute.
    switch (code) {
    case 1:
        return FaultAccess::Write;
    case 8:
        return FaultAccess::Execute;
    default:
        return FaultAccess::Read;
    }
}

std::string moduleOf(const void *codeAddress)
{
    HMODULE module = nullptr;
    if (codeAddress == nullptr ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(codeAddress), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    const wchar_t *name = path;
    for (const wchar_t *at = path; *at != L'\0'; ++at)
        if (*at == L'\\' || *at == L'/')
            name = at + 1;
    const int size = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, -1, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace

namespace detail {

void enterGuard(GuardFrame &frame)
{
    frame.outer = t_current;
    frame.handler = AddVectoredExceptionHandler(1, onException);
    t_current = &frame;
}

void leaveGuard(GuardFrame &frame)
{
    t_current = frame.outer;
    if (frame.handler != nullptr)
        RemoveVectoredExceptionHandler(frame.handler);
    frame.handler = nullptr;
    // The overflow used up the stack's guard page; without a new one the
    // next overflow would end the process.
    if (frame.exception == EXCEPTION_STACK_OVERFLOW)
        _resetstkoflw();
}

}  // namespace detail

// Adding a vectored handler costs no system call: each call adds its own.
FaultGuardScope::FaultGuardScope() = default;
FaultGuardScope::~FaultGuardScope() = default;

namespace detail {

void throwFault(const GuardFrame &frame)
{
    FaultFacts facts;
    facts.kind = kindOf(frame.exception);
    facts.function = frame.function;
    facts.codeAddress = frame.codeAddress;
    facts.module = moduleOf(frame.codeAddress);
    facts.access = accessOf(frame.code);
    facts.dataAddress = frame.dataAddress;
    throw DriverFault(faultDescription(facts));
}

}  // namespace detail
}  // namespace fiscal
