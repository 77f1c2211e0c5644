// The tape's pictures, drawn by the window layer's own code (Qt's paper
// painter on Linux, GDI and WIC on Windows) and handed to the commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "arguments.h"
#include "tape.h"

namespace vpcli {

class PaperPictures {
public:
    virtual ~PaperPictures() = default;
    virtual bool draws(TapeFormat format) const = 0;
    // Documents [first, last] of `tape`, read from `tapePath`, into
    // `path`, as the window saves them, with the marks of `powerCuts` (the
    // lines printed before each); empty on success, else why not.
    virtual std::string save(const std::string &tapePath, const impressora::Tape &tape, std::size_t first,
                             std::size_t last, TapeFormat format, const std::string &path,
                             const std::vector<std::size_t> &powerCuts) = 0;
};

}  // namespace vpcli
