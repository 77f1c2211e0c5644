#include "files.h"
#include "library.h"
#include "standin.h"

namespace replay {

bool isStandIn(const std::string &path)
{
    std::string content;
    return readFile(path, content) && content.find(DRIVER_STAND_IN_MARK) != std::string::npos;
}

}  // namespace replay
