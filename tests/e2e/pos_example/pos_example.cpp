// A point-of-sale program's own test against the virtual printer, written
// as its developer would: the program's sale code calls the driver
// (Dllmarv3, through its public header) as it calls a real one, and the
// test puts the printer where it wants it and reads back what happened
// with `virtual-printer`, run as a child process. The printer's files are
// the VIRTUAL_PRINTER_* settings, which the driver and virtual-printer
// both read.
//
//   pos_example <virtual-printer>
//
// Exit status 0 when every check holds; each failed check says why.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "dllmarv3.h"

namespace {

int passes = 0, failures = 0;

void check(bool holds, const std::string &what, const std::string &seen = {})
{
    std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
    passes += holds;
    if (!holds) {
        ++failures;
        if (!seen.empty())
            std::printf("     saw: %s\n", seen.c_str());
    }
}

std::string setting(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string textOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// ---- the program's own code: what the point of sale does ---------------

struct Item {
    const char *code, *description, *price;
};

const Item kItems[] = {
    {"7891000100103", "CAFE TORRADO 500G", "1490"},
    {"7891000200200", "ACUCAR CRISTAL 1KG", "0529"},
    {"7891000300307", "LEITE INTEGRAL 1L", "0459"},
};

// Sells an item; out of paper, the operator changes the roll and the
// program sells it again.
int sell(const Item &item, const std::function<void()> &changeTheRoll)
{
    int answer = VendaItem(item.code, item.description, "0001000", item.price, "00", "UN", "2");
    if (answer == DLLMARV3_E_PAPER) {
        changeTheRoll();
        answer = VendaItem(item.code, item.description, "0001000", item.price, "00", "UN", "2");
    }
    return answer;
}

// At start: a coupon left open (the last run stopped in the middle) is
// cancelled before anything is sold, and a day left open on an earlier
// date is closed with its Z reduction. True when it found one to cancel.
bool cancelLeftOpen()
{
    const int state = EstadoImpressora();
    const bool earlierDay = state == DLLMARV3_E_DAY_NOT_CLOSED;
    bool cancelled = false;
    if (earlierDay || state == DLLMARV3_COUPON_OPEN || state == DLLMARV3_ITEM_SOLD ||
        state == DLLMARV3_IN_PAYMENT)
        cancelled = CancelaVenda("CUPOM DEIXADO ABERTO") == DLLMARV3_ACCEPTED;
    if (earlierDay)
        Relatorio_XZ("1");
    return cancelled;
}

// ---- the test's side: virtual-printer as a child process ---------------

std::string virtualPrinter;

std::string quoted(const std::string &arg) { return "\"" + arg + "\""; }

// Runs virtual-printer with `args`; its standard output into `out`.
int vp(const std::vector<std::string> &args, std::string *out)
{
    const std::string outFile = folderOf(setting("VIRTUAL_PRINTER_STATE")) + "vp-out.txt";
    std::string command = quoted(virtualPrinter);
    for (const std::string &arg : args)
        command += " " + quoted(arg);
    command += " > " + quoted(outFile);
#ifdef _WIN32
    // cmd.exe takes the outer quotes off the whole line.
    command = "\"" + command + "\"";
#endif
    std::fflush(stdout);
    const int status = std::system(command.c_str());
    if (out != nullptr)
        *out = textOf(outFile);
#ifdef _WIN32
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

bool holds(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

int count(const std::string &text, const std::string &part)
{
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pos_example <virtual-printer>\n");
        return 2;
    }
    virtualPrinter = argv[1];
    const std::string journal = setting("VIRTUAL_PRINTER_JOURNAL");
    std::string status, tape;

    // A coupon left open by an earlier run.
    check(vp({"snapshot", "restore", "coupon-open"}, nullptr) == 0, "the open-coupon snapshot restored");
    check(InicializaDLL("COM1") == DLLMARV3_OK, "connected");
    check(cancelLeftOpen(), "the coupon left open found and cancelled");
    check(FormaPagamento("01", "DINHEIRO") == DLLMARV3_ACCEPTED, "payment form loaded");

    // The paper runs out at the third item.
    const std::string paperOut = "paper-out at VendaItem#3 for 1 calls";
    check(vp({"set", paperOut}, nullptr) == 0, "paper out scheduled at the third item");
    int paperOuts = 0;
    const auto changeTheRoll = [&] {
        ++paperOuts;
        // The roll is changed once the printer has spent the line.
        check(vp({"wait", "--spent", paperOut, "--timeout", "10"}, nullptr) == 0, "the paper out spent");
    };
    for (const Item &item : kItems)
        check(sell(item, changeTheRoll) == DLLMARV3_ACCEPTED, std::string("sold ") + item.description);
    check(paperOuts == 1, "the paper ran out once", std::to_string(paperOuts));
    check(Pagamento("01", "DINHEIRO", "2478", "0") == DLLMARV3_ACCEPTED, "paid");
    check(FechaCupom("CAIXA 1") == DLLMARV3_ACCEPTED, "coupon closed");

    const std::string calls = textOf(journal);
    check(holds(calls, "= 87 [paper-out (line 1)"), "the journal notes the paper out on its call", calls);
    check(count(calls, "VendaItem(\"7891000300307\"") == 2, "the third item was sold again", calls);
    check(vp({"tape"}, &tape) == 0, "the coupon read from the tape");
    for (const Item &item : kItems)
        check(holds(tape, item.description), std::string("the coupon prints ") + item.description, tape);
    // Its picture, as the printer's window saves it.
    const std::string picture = folderOf(setting("VIRTUAL_PRINTER_STATE")) + "coupon.png";
    check(vp({"tape", "--output", picture}, nullptr) == 0 && textOf(picture).starts_with("\x89PNG\r\n"),
          "the coupon saved as a PNG picture");
    check(vp({"status", "--json"}, &status) == 0, "status read");
    check(holds(status, "\"document\":\"none\""), "no document open after the sale", status);
    check(holds(status, "\"last-coupon\":{\"coo\":") && holds(status, "\"total\":2478,\"cancelled\":false"),
          "the last coupon is the sale's, not cancelled", status);

    // The power goes in the middle of closing the coupon, and comes back.
    check(vp({"set", "power-off at FechaCupom#1"}, nullptr) == 0, "power cut scheduled at closing");
    check(VendaItem(kItems[0].code, kItems[0].description, "0001000", kItems[0].price, "00", "UN", "2") ==
              DLLMARV3_ACCEPTED, "sold an item");
    check(Pagamento("01", "DINHEIRO", "1490", "0") == DLLMARV3_ACCEPTED, "paid");
    check(FechaCupom("CAIXA 1") != DLLMARV3_ACCEPTED, "closing did not finish: the power went");
    check(vp({"set", "power-on"}, nullptr) == 0, "power back");
    check(vp({"status", "--json"}, &status) == 0 && !holds(status, "\"document\":\"none\""),
          "the coupon is still open", status);
    FinalizaDLL();
    check(InicializaDLL("COM1") == DLLMARV3_OK, "connected again");
    check(cancelLeftOpen(), "the coupon left open found and cancelled");

    // A clean sale.
    check(VendaItem(kItems[1].code, kItems[1].description, "0001000", kItems[1].price, "00", "UN", "2") ==
              DLLMARV3_ACCEPTED, "sold an item");
    check(Pagamento("01", "DINHEIRO", "0529", "0") == DLLMARV3_ACCEPTED, "paid");
    check(FechaCupom("CAIXA 1") == DLLMARV3_ACCEPTED, "coupon closed");
    check(vp({"status", "--json"}, &status) == 0 && holds(status, "\"document\":\"none\"") &&
              holds(status, "\"total\":529,\"cancelled\":false"),
          "the clean sale is the last coupon", status);
    check(vp({"tape"}, &tape) == 0 && holds(tape, kItems[1].description), "its coupon printed", tape);
    FinalizaDLL();

    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
