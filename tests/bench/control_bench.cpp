// What scheduled control lines add to a driver call: Dllmarv3's
// EstadoImpressora with a control file of no lines against one of ten
// scheduled lines that never apply to it, the two in alternate batches so
// that the machine's other work weighs on both alike. Tape, journal and
// state file off, so the call is mostly the control file's.
// Usage: control_bench [calls per batch] [batches]   (default 20000 x 41)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "marv3global.h"

namespace {

namespace fs = std::filesystem;

// Lines that wait for calls or functions the benchmark never makes, or
// apply only to other functions.
constexpr const char *kTenLines = "paper-out at VendaItem#3\n"
                                  "slow 1500 only FechaCupom\n"
                                  "offline after 1000000000 calls\n"
                                  "cover-open at Pagamento#5 for 2 calls\n"
                                  "paper-low chance 10% seed 1 only VendaItem\n"
                                  "power-off at FechaCupom#3\n"
                                  "paper-out only CancelaItem for 3 calls\n"
                                  "slow 10 at Relatorio_XZ#2 for 5s\n"
                                  "offline only InicializaDLL chance 50% seed 2\n"
                                  "cover-open after 1000000000 calls for 1 calls\n";

void set(const char *name, const std::string &value)
{
#if defined(_WIN32)
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

void write(const fs::path &path, const char *text) { std::ofstream(path, std::ios::binary) << text; }

// Microseconds per call of one batch.
double batch(int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        EstadoImpressora();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / calls;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int batches = argc > 2 ? std::atoi(argv[2]) : 41;
    const fs::path folder = fs::temp_directory_path() / ("control-bench-" + std::to_string(std::rand()));
    fs::create_directories(folder);
    const fs::path none = folder / "none", ten = folder / "ten";
    write(none, "");
    write(ten, kTenLines);
    for (const char *file : {"VIRTUAL_PRINTER_TAPE", "VIRTUAL_PRINTER_JOURNAL", "VIRTUAL_PRINTER_STATE"})
        set(file, "");

    std::vector<double> withNone, withTen, differences;
    for (int i = 0; i < batches; ++i) {
        double us[2];
        for (int which = 0; which < 2; ++which) {
            set("VIRTUAL_PRINTER_CONTROL", (which ? ten : none).string());
            marv3::resetForTests();
            InicializaDLL("COM1");
            us[which] = batch(calls);
        }
        withNone.push_back(us[0]);
        withTen.push_back(us[1]);
        differences.push_back(us[1] - us[0]);
    }
    marv3::resetForTests();
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    std::printf("EstadoImpressora, median of %d batches of %d calls:\n", batches, calls);
    std::printf("  control file, no lines           %7.3f us/call\n", median(withNone));
    std::printf("  ten scheduled lines, none apply  %7.3f us/call\n", median(withTen));
    std::printf("  the ten lines add                %7.3f us/call (goal: within 1)\n",
                median(differences));
    return 0;
}
