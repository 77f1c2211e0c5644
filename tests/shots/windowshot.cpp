// Draws one program's window offscreen, as it opens, into a picture for the
// README. Built once per program (both name their window TForm1).
// Usage: <program>_shot <file.png>
#include <QApplication>
#include <QTest>

#include <cstdio>

#include "recordingdriver.h"
#if defined(SHOT_KESTA)
#include "Princ.h"
#include "application.h"
#else
#include "Unit1.h"
#endif

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    // The program's own looks, as its main() sets them.
#if defined(SHOT_KESTA)
    kesta::setUpApplication();
    kesta::test::RecordingDriver driver;
#else
    QApplication::setStyle(QStringLiteral("Fusion"));
    cupomtef::test::RecordingDriver driver;
#endif
    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route{driverThread};
    TForm1 window(driver, route);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window) || !window.grab().save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
