// The tape's pictures drawn by the window's Qt paper painter, on an
// offscreen surface: no display is needed.
#pragma once

#include <QGuiApplication>

#include <memory>

#include "pictures.h"

namespace vpcli {

class QtPictures : public PaperPictures {
public:
    QtPictures();
    ~QtPictures() override;
    bool draws(TapeFormat format) const override;
    std::string save(const viewer::Tape &tape, std::size_t first, std::size_t last, TapeFormat format,
                     const std::string &path) override;

private:
    // Made at the first picture, unless the process has one: text alone
    // needs no Qt.
    int m_argc = 3;
    char m_program[16] = "virtual-printer", m_option[16] = "-platform", m_platform[16] = "offscreen";
    char *m_argv[4] = {m_program, m_option, m_platform, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

}  // namespace vpcli
