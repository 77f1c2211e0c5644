// The yardstick for start-up: the least a Qt Widgets program can show.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    // The name the robot waits for, as in the real programs.
    window.setObjectName("TForm1");
    window.resize(318, 292);
    window.show();
    return app.exec();
}
