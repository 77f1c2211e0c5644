#include <QApplication>

#include "Princ.h"
#include "application.h"
#include "drivercalls.h"
#include "driverthread.h"
#include "linkeddrivermarv3.h"
#include "version.h"

int main(int argc, char *argv[])
{
    if (fiscal::answeredVersion(argc, argv, "Kesta"))
        return 0;
    QApplication app(argc, argv);
    kesta::setUpApplication();
    QApplication::setApplicationVersion(QString::fromUtf8(fiscal::version().data(), fiscal::version().size()));

    // Every driver call of the program's life is made on this one thread.
    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route(driverThread);
    kesta::LinkedDriverMarv3 driver(route);
    TForm1 form(driver, route);
    form.show();
    return app.exec();
}
