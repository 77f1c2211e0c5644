#include "library.h"

#include <dlfcn.h>

#include "paths.h"

namespace fiscal::os {

void *loadLibrary(const std::string &path, std::string &error)
{
    // The library may export names the loading module exports too: bound
    // deeply, its calls to them resolve inside it first. The address
    // sanitizer's runtime refuses deep binding, so sanitized builds bind the
    // ordinary way.
#if defined(__SANITIZE_ADDRESS__)
    const int binding = 0;
#else
    const int binding = RTLD_DEEPBIND;
#endif
    void *library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | binding);
    if (library == nullptr)
        error = loaderError();
    return library;
}

void *findFunction(void *library, const char *name)
{
    ::dlerror();  // a message left from before must not stand for this lookup
    return ::dlsym(library, name);
}

std::string loaderError()
{
    const char *message = ::dlerror();
    return message ? message : "not loadable";
}

bool isModuleOf(void *library, const void *address)
{
    void *self = ::dlopen(modulePath(address).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (self == nullptr)
        return false;
    ::dlclose(self);
    return self == library;
}

}  // namespace fiscal::os
