// The driver a replay calls: a library loaded from its full path, whose
// functions are found by their exported names.
#pragma once

#include <memory>
#include <string>

namespace replay {

class Library {
public:
    virtual ~Library() = default;
    // The exported function, or null.
    virtual void *function(const char *name) const = 0;
};

// Null with the loader's words in `error` when it cannot be loaded.
std::unique_ptr<Library> loadLibrary(const std::string &path, std::string &error);

// Our own stand-in driver carries a mark in its file; a vendor's never does.
bool isStandIn(const std::string &path);

}  // namespace replay
