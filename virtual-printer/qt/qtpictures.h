// The tape's pictures drawn by the window's Qt paper export, in the
// pictures module (paperpictures.h), loaded at the first picture.
#pragma once

#include <string>

#include "pictures.h"

namespace vpcli {

class QtPictures : public PaperPictures {
public:
    // `module`: the pictures module's path; by default its name, found
    // beside the program through the program's run path.
    explicit QtPictures(std::string module = {});
    bool draws(TapeFormat format) const override;
    std::string save(const std::string &tapePath, const impressora::Tape &tape, std::size_t first,
                     std::size_t last, TapeFormat format, const std::string &path,
                     const std::vector<std::size_t> &powerCuts) override;

private:
    std::string m_module;
};

}  // namespace vpcli
