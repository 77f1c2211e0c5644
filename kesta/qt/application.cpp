#include "application.h"

#include <QApplication>
#include <QIcon>

namespace kesta {

void setUpApplication()
{
    // As the application's name rather than a display name: the display name
    // would also be appended to the window's caption ("Kesta-4QMW — Kesta"),
    // while the name alone still captions every box through the display
    // name's fallback.
    QApplication::setApplicationName(QStringLiteral("Kesta"));
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kesta/kesta.xpm")));
}

}  // namespace kesta
