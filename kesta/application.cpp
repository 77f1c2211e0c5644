/*
 * Sets the Qt application's display name, widget style and window icon, the icon from a Qt
 * resource.
 */
#include "application.h"

#include <QApplication>
#include <QIcon>

namespace kesta {

void setUpApplication()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Kesta"));
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kesta/kesta.xpm")));
}

}  // namespace kesta
