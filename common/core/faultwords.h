// The words of a fault description, the same whichever system caught the
// fault: "Violação de acesso no endereço 0040123A no módulo 'DllQ7.dll'
// durante DLLQ7_ExecutaComando. Leitura do endereço 00000000".
#pragma once

#include <string>
#include <string_view>

namespace fiscal {

enum class FaultKind { AccessViolation, IllegalInstruction, DivisionByZero, Arithmetic, StackOverflow };

// What the faulting instruction tried to do with `dataAddress` (access
// violations only).
enum class FaultAccess { Read, Write, Execute };

struct FaultFacts {
    FaultKind kind = FaultKind::AccessViolation;
    const char *function = nullptr;   // the driver function being called
    const void *codeAddress = nullptr;
    std::string module;               // file name of the module holding codeAddress
    FaultAccess access = FaultAccess::Read;
    const void *dataAddress = nullptr;
};

std::string faultDescription(const FaultFacts &facts);

// An address as zero-padded upper-case hex, two digits per byte of a pointer.
std::string hexAddress(const void *address);

}  // namespace fiscal
