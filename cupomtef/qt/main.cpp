#include <QApplication>
#include <QIcon>

#include "Unit1.h"
#include "boxtext.h"
#include "drivercalls.h"
#include "driverthread.h"
#include "linkeddriverq7.h"
#include "version.h"

int main(int argc, char *argv[])
{
    if (fiscal::answeredVersion(argc, argv, "cupomtef"))
        return 0;
    Q_INIT_RESOURCE(cupomtef);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The boxes' caption: the program file's name, as the program sets no title of its own.
    // Set as the application name: a display name would be appended to the window caption.
    QApplication::setApplicationName(QString::fromStdString(
        fiscal::defaultApplicationTitle(QCoreApplication::applicationFilePath().toStdString())));
    QApplication::setApplicationVersion(QString::fromUtf8(fiscal::version().data(), fiscal::version().size()));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/cupomtef/cupomtef.xpm")));

    // Every driver call of the program's life is made on this one thread.
    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route(driverThread);
    LinkedDriverQ7 driver(route);
    TForm1 window(driver, route);
    window.show();
    return app.exec();
}
