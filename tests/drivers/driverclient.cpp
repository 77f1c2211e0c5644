// A driver host for the tests that need processes of their own: it drives
// both faces as the programs do (settings from the environment) and
// reports on standard output, one line per answered command, what the
// printer's memory then holds. One write(2) per line, so a line is either
// in the pipe whole or not at all when the process is killed.
//
//   driver_client marv3-sales <n>   sell n coupons (0: forever), reporting
//                                   "coo coupons grandTotal document" after
//                                   each answer; picks up a coupon left open
//   driver_client marv3-owned <n>   open, sell, pay and close n coupons on a
//                                   printer shared with another client,
//                                   reporting "coo" for each coupon it opened
//   driver_client q7-sale           one card sale on the DllQ7 face,
//                                   reporting "coo grandTotal"
//   driver_client marv3-watch <stop file>
//                                   reads the printer's state and COO over
//                                   and over until the stop file is there,
//                                   reporting "ready" once connected, then
//                                   "calls <n> refused <n> first <code> seen ..."
//                                   with the first refusal's code and every
//                                   "<coo>/<state answer>" and "register <COO>"
//                                   it saw
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "dllmarv3.h"
#include "dllq7.h"
#include "marv3global.h"
#include "q7global.h"

namespace {

void report(const std::string &line)
{
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
}

[[noreturn]] void fail(const char *what, int code)
{
    report(std::string("error ") + what + " " + std::to_string(code));
    std::exit(1);
}

void expect(const char *what, int code, int wanted)
{
    if (code != wanted)
        fail(what, code);
}

const vprinter::VirtualPrinter &marv3Printer() { return marv3::face().printer(); }

void reportMarv3()
{
    const auto &p = marv3Printer();
    report(std::to_string(p.coo()) + " " + std::to_string(p.memory().coupons) + " " +
           std::to_string(p.grandTotal()) + " " + std::to_string(static_cast<int>(p.state())));
}

int sellItem() { return VendaItem("0000000000086", "ITEM", "0001000", "10", "00", "UN", "1"); }

int marv3Sales(long count)
{
    expect("InicializaDLL", InicializaDLL("COM1"), 0);
    reportMarv3();
    FormaPagamento("01", "CHEQUE");  // refused while a coupon is left open; loaded before
    reportMarv3();
    for (long sold = 0; count == 0 || sold < count;) {
        switch (marv3Printer().state()) {
        case vprinter::DocState::NoDocument:
        case vprinter::DocState::CouponOpen:
            expect("VendaItem", sellItem(), 33);
            break;
        case vprinter::DocState::ItemSold:
        case vprinter::DocState::Paying:
            expect("Pagamento", Pagamento("01", "Dinheiro", "0980", "0"), 33);
            break;
        case vprinter::DocState::Paid:
            expect("FechaCupom", FechaCupom("OPERADOR"), 33);
            ++sold;
            break;
        case vprinter::DocState::LinkedReceiptOpen:
            fail("linked receipt open", 0);
        }
        reportMarv3();
    }
    return 0;
}

int marv3Owned(long count)
{
    expect("InicializaDLL", InicializaDLL("COM1"), 0);
    FormaPagamento("01", "CHEQUE");  // 52 while the other client has its coupon open
    for (long i = 0; i < count; ++i) {
        // The other client's coupon is open until it closes it.
        int code = 0;
        while ((code = ImprimeCabecalho()) == 73) {
        }
        expect("ImprimeCabecalho", code, 33);
        const int coo = marv3Printer().coo();
        expect("VendaItem", sellItem(), 33);
        expect("Pagamento", Pagamento("01", "Dinheiro", "0100", "0"), 33);
        expect("FechaCupom", FechaCupom("OPERADOR"), 33);
        report(std::to_string(coo));
    }
    return 0;
}

int q7Command(const char *name, std::initializer_list<std::pair<const char *, const char *>> text,
              std::initializer_list<std::pair<const char *, const char *>> other = {},
              int otherType = 0)
{
    DLLQ7_LimpaParams(0);
    for (const auto &[param, value] : text)
        DLLQ7_AdicionaParam(0, param, value, 7);
    for (const auto &[param, value] : other)
        DLLQ7_AdicionaParam(0, param, value, otherType);
    return DLLQ7_ExecutaComando(0, name);
}

int q7Sale()
{
    const int handle = DLLQ7_IniciaDriver("COM1");
    if (handle < 0)
        fail("DLLQ7_IniciaDriver", handle);
    expect("AbreCupomFiscal", q7Command("AbreCupomFiscal", {{"NomeConsumidor", "Cliente"}}), 0);
    DLLQ7_LimpaParams(0);
    DLLQ7_AdicionaParam(0, "CodAliquota", "00", 4);
    DLLQ7_AdicionaParam(0, "CodProduto", "001", 7);
    DLLQ7_AdicionaParam(0, "NomeProduto", "Produto Teste", 7);
    DLLQ7_AdicionaParam(0, "PrecoUnitario", "0,05", 6);
    DLLQ7_AdicionaParam(0, "Quantidade", "01", 6);
    expect("VendeItem", DLLQ7_ExecutaComando(0, "VendeItem"), 0);
    DLLQ7_LimpaParams(0);
    DLLQ7_AdicionaParam(0, "CodMeioPagamento", "01", 4);
    DLLQ7_AdicionaParam(0, "NomeMeioPagamento", "CARTAO", 7);
    DLLQ7_AdicionaParam(0, "Valor", "0,05", 6);
    expect("PagaCupom", DLLQ7_ExecutaComando(0, "PagaCupom"), 0);
    expect("EncerraDocumento", q7Command("EncerraDocumento", {{"Operador", "Teste"}}), 0);
    const auto &p = dllq7::face().printer();
    report(std::to_string(p.coo()) + " " + std::to_string(p.grandTotal()));
    DLLQ7_EncerraDriver(handle);
    return 0;
}

// Every answer is a whole state: a call refused for an unreadable fiscal
// memory (or one it could not keep) counts as refused.
int marv3Watch(const char *stopFile)
{
    expect("InicializaDLL", InicializaDLL("COM1"), 0);
    report("ready");
    long calls = 0;
    long refused = 0;
    int firstRefusal = 0;
    std::set<std::string> seen;
    const auto answered = [&](int code) {
        ++calls;
        if (code == DLLMARV3_E_MEMORY_DISCONNECTED || code == DLLMARV3_E_MEMORY_WRITE ||
            code == DLLMARV3_E_OFFLINE) {
            if (refused++ == 0)
                firstRefusal = code;
            return false;
        }
        return true;
    };
    while (::access(stopFile, F_OK) != 0) {
        // The state's answer and the COO of the memory that one call read.
        const int state = EstadoImpressora();
        if (answered(state))
            seen.insert(std::to_string(marv3Printer().coo()) + "/" + std::to_string(state));
        char coo[DLLMARV3_REGISTER_SIZE] = "";
        if (answered(LeRegistrador("18", coo)))
            seen.insert(std::string("register ") + coo);
    }
    std::string line = "calls " + std::to_string(calls) + " refused " + std::to_string(refused) +
                       " first " + std::to_string(firstRefusal) + " seen";
    for (const std::string &pair : seen)
        line += " " + pair;
    report(line);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (mode == "marv3-sales")
        return marv3Sales(count);
    if (mode == "marv3-owned")
        return marv3Owned(count);
    if (mode == "q7-sale")
        return q7Sale();
    if (mode == "marv3-watch" && argc > 2)
        return marv3Watch(argv[2]);
    std::fprintf(stderr, "usage: driver_client marv3-sales <n> | marv3-owned <n> | q7-sale | "
                         "marv3-watch <stop file>\n");
    return 2;
}
