#include "faultguard.h"

#include <dlfcn.h>
#include <ucontext.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace fiscal {
namespace {

constexpr int kFaultSignals[4] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

thread_local detail::GuardFrame *t_current = nullptr;

void onFault(int signal, siginfo_t *info, void *context)
{
    detail::GuardFrame *frame = t_current;
    if (frame == nullptr) {
        // A fault on a thread that is not inside a guarded call: not ours.
        // Returning with the default action re-raises it as if we were not here.
        std::signal(signal, SIG_DFL);
        return;
    }
    frame->signal = signal;
    frame->code = info->si_code;
    frame->dataAddress = info->si_addr;
    const auto *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    frame->codeAddress = reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_RIP]);
    frame->write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#elif defined(__i386__)
    frame->codeAddress = reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_EIP]);
    frame->write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#elif defined(__aarch64__)
    frame->codeAddress = reinterpret_cast<void *>(uc->uc_mcontext.pc);
#else
    (void)uc;
#endif
    siglongjmp(frame->resume, 1);
}

std::string hexAddress(const void *address)
{
    char text[2 * sizeof(void *) + 1];
    std::snprintf(text, sizeof text, "%0*" PRIXPTR, static_cast<int>(2 * sizeof(void *)),
                  reinterpret_cast<std::uintptr_t>(address));
    return text;
}

std::string moduleOf(const void *codeAddress)
{
    Dl_info info{};
    if (codeAddress == nullptr || dladdr(codeAddress, &info) == 0 || info.dli_fname == nullptr)
        return "desconhecido";
    const char *slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

}  // namespace

namespace detail {

void enterGuard(GuardFrame &frame)
{
    frame.outer = t_current;
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 4; ++i)
        sigaction(kFaultSignals[i], &action, &frame.previous[i]);
    t_current = &frame;
}

void leaveGuard(GuardFrame &frame)
{
    t_current = frame.outer;
    for (int i = 0; i < 4; ++i)
        sigaction(kFaultSignals[i], &frame.previous[i], nullptr);
}

void throwFault(const GuardFrame &frame)
{
    throw DriverFault(describeFault(frame.signal, frame.code, frame.function, frame.codeAddress,
                                    frame.dataAddress, frame.write));
}

}  // namespace detail

std::string describeFault(int signal, int code, const char *function, const void *codeAddress,
                          const void *dataAddress, bool write)
{
    std::string what;
    switch (signal) {
    case SIGSEGV:
    case SIGBUS:
        what = "Violação de acesso";
        break;
    case SIGILL:
        what = "Instrução inválida";
        break;
    case SIGFPE:
        what = code == FPE_INTDIV ? "Divisão por zero" : "Erro aritmético";
        break;
    default:
        what = "Falha";
        break;
    }
    std::string text = what + " no endereço " + hexAddress(codeAddress) + " no módulo '" +
                       moduleOf(codeAddress) + "' durante " + (function ? function : "?");
    if (signal == SIGSEGV || signal == SIGBUS)
        text += std::string(". ") + (write ? "Escrita" : "Leitura") + " do endereço " +
                hexAddress(dataAddress);
    return text;
}

}  // namespace fiscal
