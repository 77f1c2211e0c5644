/*
 * Loads a shared library through the dynamic loader and finds its functions by name.
 */
#include "library.h"

#include <dlfcn.h>

namespace replay {
namespace {

class PosixLibrary final : public Library {
public:
    explicit PosixLibrary(void *handle) : m_handle(handle) {}
    // Left loaded: a driver may keep threads or handlers of its own.
    void *function(const char *name) const override { return dlsym(m_handle, name); }

private:
    void *m_handle;
};

}  // namespace

std::unique_ptr<Library> loadLibrary(const std::string &path, std::string &error)
{
    // For a name without a slash dlopen would search folders of its own.
    if (path.find('/') == std::string::npos) {
        error = "\"" + path + "\" is not a path: give the library's full path";
        return nullptr;
    }
    // RTLD_NOW resolves the library's functions here, so a missing one fails the load instead of a
    // later call; RTLD_LOCAL keeps its symbols from libraries loaded afterwards.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Asked only once, since dlerror clears its message when read.
        const char *why = dlerror();
        error = why ? why : "cannot be loaded";
        return nullptr;
    }
    return std::make_unique<PosixLibrary>(handle);
}

}  // namespace replay
