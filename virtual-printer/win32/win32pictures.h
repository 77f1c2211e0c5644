// The tape's pictures drawn by the window's GDI roll drawing and saved by
// its WIC encoder, on a memory device context: no window is made.
#pragma once

#include "pictures.h"

namespace vpcli {

class Win32Pictures : public PaperPictures {
public:
    bool draws(TapeFormat format) const override;
    std::string save(const std::string &tapePath, const impressora::Tape &tape, std::size_t first,
                     std::size_t last, TapeFormat format, const std::string &path,
                     const std::vector<std::size_t> &powerCuts) override;
};

}  // namespace vpcli
