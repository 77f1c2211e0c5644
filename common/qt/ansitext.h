// Conversion between the window's texts and the drivers' code page
// (Windows-1252). A character the code page cannot hold becomes '?'.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace fiscal {

std::string toAnsi(const QString &text);
QString fromAnsi(std::string_view bytes);

}  // namespace fiscal
