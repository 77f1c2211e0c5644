#include <QApplication>

#include "Princ.h"
#include "application.h"
#include "linkeddrivermarv3.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kesta::setUpApplication();

    kesta::LinkedDriverMarv3 driver;
    TForm1 form(driver);
    form.show();
    return app.exec();
}
