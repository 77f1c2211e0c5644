/*
 * Builds the fault sentence from facts already gathered, without touching the system. The kind and
 * access words are chosen by switch, addresses are printed at pointer width, and faultDescription
 * joins them in a fixed order.
 */
#include "faultwords.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace fiscal {
namespace {

const char *kindWords(FaultKind kind)
{
    switch (kind) {
    case FaultKind::AccessViolation:
        return "Violação de acesso";
    case FaultKind::IllegalInstruction:
        return "Instrução inválida";
    case FaultKind::DivisionByZero:
        return "Divisão por zero";
    case FaultKind::Arithmetic:
        return "Erro aritmético";
    case FaultKind::StackOverflow:
        return "Estouro de pilha";
    }
    // Reached only by a value outside the enumerators.
    return "Falha";
}

const char *accessWords(FaultAccess access)
{
    switch (access) {
    case FaultAccess::Read:
        return "Leitura";
    case FaultAccess::Write:
        return "Escrita";
    case FaultAccess::Execute:
        return "Execução";
    }
    return "Acesso";
}

}  // namespace

std::string hexAddress(const void *address)
{
    // Two digits per byte plus the terminator: 17 characters for an 8-byte pointer, 9 for a 4-byte
    // one, where 0x40123A prints as 0040123A.
    char text[2 * sizeof(void *) + 1];
    std::snprintf(text, sizeof text, "%0*" PRIXPTR, static_cast<int>(2 * sizeof(void *)),
                  reinterpret_cast<std::uintptr_t>(address));
    return text;
}

std::string faultDescription(const FaultFacts &facts)
{
    std::string text = std::string(kindWords(facts.kind)) + " no endereço " +
                       hexAddress(facts.codeAddress) + " no módulo '" +
                       (facts.module.empty() ? std::string("desconhecido") : facts.module) +
                       "' durante " + (facts.function ? facts.function : "?");
    // Other kinds end after the function name, as the access and data address describe access
    // violations only.
    if (facts.kind == FaultKind::AccessViolation)
        text += std::string(". ") + accessWords(facts.access) + " do endereço " +
                hexAddress(facts.dataAddress);
    return text;
}

}  // namespace fiscal
