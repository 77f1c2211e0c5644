#include <QApplication>

#include "Princ.h"
#include "application.h"
#include "linkeddrivermarv3.h"
#include "version.h"

int main(int argc, char *argv[])
{
    if (fiscal::answeredVersion(argc, argv, "Kesta"))
        return 0;
    QApplication app(argc, argv);
    kesta::setUpApplication();
    QApplication::setApplicationVersion(QString::fromUtf8(fiscal::version().data(), fiscal::version().size()));

    kesta::LinkedDriverMarv3 driver;
    TForm1 form(driver);
    form.show();
    return app.exec();
}
