#include "ansitext.h"

#include <QTextCodec>

namespace fiscal {
namespace {

QTextCodec *ansiCodec()
{
    // Qt's own Windows-1252 codec substitutes '?' for what it cannot map.
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1252");
    return codec;
}

}  // namespace

std::string toAnsi(const QString &text)
{
    return ansiCodec()->fromUnicode(text).toStdString();
}

QString fromAnsi(std::string_view bytes)
{
    return ansiCodec()->toUnicode(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace fiscal
