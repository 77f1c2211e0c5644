// Libraries loaded by full path, and their functions found by name.
#pragma once

#include <string>

namespace fiscal::os {

// Loads `path` as a library of its own, whose calls to its own exported
// functions reach itself (on Linux bound deeply; not under the address
// sanitizer, whose runtime refuses it); on Windows a second module even
// when another one has its file name. Null on failure, and `error` holds
// the loader's message.
void *loadLibrary(const std::string &path, std::string &error);
// Null when the library lacks it; loaderError() then says why.
void *findFunction(void *library, const char *name);
// The loader's message for its last failure in this thread.
std::string loaderError();
// `library` is the module that holds `address`.
bool isModuleOf(void *library, const void *address);

}  // namespace fiscal::os
