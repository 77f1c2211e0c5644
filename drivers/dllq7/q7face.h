// The parameter-command face over the virtual printer: the connection, the
// pending parameters and the seven commands, answering in DLLQ7_* codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "params.h"
#include "printer.h"
#include "runtime.h"

namespace dllq7 {

class Q7Face {
public:
    explicit Q7Face(vprinter::Runtime &runtime);

    std::int32_t connect(const char *port);
    std::int32_t disconnect(std::int32_t handle);
    std::int32_t clearParams();
    std::int32_t addParam(const char *name, const char *value, std::int32_t type);
    std::int32_t execute(const char *command);

    const vprinter::VirtualPrinter &printer() const { return m_printer; }

private:
    std::int32_t dispatch(std::string_view name);
    std::int32_t openCoupon();
    std::int32_t sellItem();
    std::int32_t pay();
    std::int32_t closeDocument();
    std::int32_t feedPaper();
    std::int32_t openCardReceipt();
    std::int32_t printText();

    vprinter::Runtime &m_runtime;
    vprinter::VirtualPrinter m_printer;
    ParamList m_params;
    std::int32_t m_handle = -1;  // -1: not connected
    std::int32_t m_nextHandle = 1;
};

// A payment counts as a card payment, the kind the card receipt links to,
// when its name contains "CARTAO" or "CARTÃO" in any letter case.
bool isCardPayment(const std::string &name);

std::int32_t toQ7Code(vprinter::Result result);

}  // namespace dllq7
