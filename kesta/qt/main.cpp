#include <QApplication>

#include "Princ.h"
#include "application.h"
#include "driverthread.h"
#include "linkeddrivermarv3.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kesta::setUpApplication();

    // Every driver call of the program's life is made on this one thread.
    fiscal::DriverThread driverThread;
    kesta::LinkedDriverMarv3 driver;
    TForm1 form(driver, driverThread);
    form.show();
    return app.exec();
}
