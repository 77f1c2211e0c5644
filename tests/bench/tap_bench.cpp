// What the tap adds to a driver call, from C: the stand-in called directly
// against the same stand-in behind the tap, each with its journal on.
// Usage: tap_bench [calls per batch] [batches]   (default 2000 x 25)
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dllmarv3.h"

namespace {

namespace fs = std::filesystem;

using Inicializa = decltype(InicializaDLL);
using Estado = decltype(EstadoImpressora);

struct Driver {
    Inicializa *inicializa;
    Estado *estado;
};

Driver load(const fs::path &path)
{
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "tap_bench: %s\n", dlerror());
        std::exit(1);
    }
    return {reinterpret_cast<Inicializa *>(dlsym(library, "InicializaDLL")),
            reinterpret_cast<Estado *>(dlsym(library, "EstadoImpressora"))};
}

// Microseconds per call, the median over the batches.
double perCall(const Driver &driver, int calls, int batches)
{
    driver.inicializa("COM1");
    std::vector<double> us;
    for (int batch = 0; batch < batches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            driver.estado();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        us.push_back(took.count() / calls);
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int batches = argc > 2 ? std::atoi(argv[2]) : 25;
    char pattern[] = "/tmp/tap-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path folder = pattern;
    // Two copies of the stand-in, so each is an instance of its own.
    fs::create_directories(folder / "direct");
    fs::create_directories(folder / "target");
    fs::copy_file(fs::path(STAND_IN_DIR) / "libDllmarv3.so", folder / "direct/libDllmarv3.so");
    fs::copy_file(fs::path(STAND_IN_DIR) / "libDllmarv3.so", folder / "target/libDllmarv3.so");
    setenv("VIRTUAL_PRINTER_JOURNAL", (folder / "stand-in.txt").c_str(), 1);
    setenv("DRIVER_TAP_TARGET", (folder / "target/libDllmarv3.so").c_str(), 1);
    setenv("DRIVER_TAP_JOURNAL", (folder / "tap.txt").c_str(), 1);

    const double direct = perCall(load(folder / "direct/libDllmarv3.so"), calls, batches);
    const double tapped = perCall(load(fs::path(TAP_DIR) / "libDllmarv3.so"), calls, batches);
    std::printf("EstadoImpressora, median of %d batches of %d calls, journals on:\n", batches, calls);
    std::printf("  stand-in directly   %7.2f us/call\n", direct);
    std::printf("  through the tap     %7.2f us/call\n", tapped);
    std::printf("  the tap adds        %7.2f us/call (goal: under 10)\n", tapped - direct);
    fs::remove_all(folder);
    return 0;
}
