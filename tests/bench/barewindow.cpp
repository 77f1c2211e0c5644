// The yardsticks for start-up: an empty Qt Widgets window, and (built with
// WITH_TEXT) the same window showing one line of text, which brings up the
// font database that any window with text pays for.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef WITH_TEXT
    QLabel window(QStringLiteral("Qt Widgets"));
#else
    QWidget window;
#endif
    // The name the robot waits for, as in the real programs.
    window.setObjectName("TForm1");
    window.resize(318, 292);
    window.show();
    return app.exec();
}
