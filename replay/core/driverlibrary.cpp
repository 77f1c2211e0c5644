#include "driverlibrary.h"

#include "files.h"
#include "library.h"
#include "paths.h"
#include "standin.h"

namespace replay {
namespace {

class LoadedLibrary final : public Library {
public:
    explicit LoadedLibrary(void *handle) : m_handle(handle) {}
    // Left loaded: a driver may keep threads or handlers of its own.
    void *function(const char *name) const override
    {
        return fiscal::os::findFunction(m_handle, name);
    }

private:
    void *m_handle;
};

}  // namespace

std::unique_ptr<Library> loadLibrary(const std::string &path, std::string &error)
{
    // A bare name would have the loader search for it, and find who knows what.
    if (!fiscal::os::isAbsolute(path)) {
        error = "\"" + path + "\" is not a full path: give the library's full path";
        return nullptr;
    }
    void *handle = fiscal::os::loadLibrary(path, error);
    if (handle == nullptr)
        return nullptr;
    return std::make_unique<LoadedLibrary>(handle);
}

bool isStandIn(const std::string &path)
{
    std::string content, error;
    return fiscal::os::readFile(path, content, error) == fiscal::os::ReadOutcome::Read &&
           content.find(DRIVER_STAND_IN_MARK) != std::string::npos;
}

}  // namespace replay
