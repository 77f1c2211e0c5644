/*
 * Answers a version request and ends, or sets up the application, settles which printer files to
 * use and hands them to one window. An error in the arguments is told on stderr and in a box, and
 * ends the run with code 2 before the window is shown. The environment is consulted only when the
 * arguments name nothing.
 */
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

#include "printerfolder.h"
#include "mainwindow.h"
#include "version.h"
#include "impressoradesign.h"

int main(int argc, char *argv[])
{
    if (fiscal::answeredVersion(argc, argv, "impressora-virtual"))
        return 0;
    Q_INIT_RESOURCE(impressora);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QString::fromUtf8(impressora::design::kProgramName));
    QApplication::setApplicationVersion(QString::fromUtf8(fiscal::version().data(), fiscal::version().size()));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/impressora/impressora-virtual.xpm")));

    // A folder or a journal named on the command line, else the drivers'
    // own settings, else the window asks.
    std::vector<std::string> arguments;
    // The program's own name is skipped; options that Qt understands itself were already taken out
    // by QApplication.
    for (const QString &argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    impressora::Choice choice = impressora::chooseFromArguments(arguments);
    impressora::qt::MainWindow window;
    if (!choice.error.empty()) {
        std::fprintf(stderr, "impressora-virtual: %s\n", choice.error.c_str());
        QMessageBox::critical(nullptr, QString::fromUtf8(impressora::design::kProgramName),
                              QString::fromUtf8(impressora::design::opening.cannotOpen) +
                                  QString::fromStdString(choice.error));
        return 2;
    }
    if (!choice.files)
        choice.files = impressora::filesFromEnvironment();
    window.show();
    // The zero timer fires once exec() runs, so the modal question comes up with the window
    // already shown.
    if (choice.files)
        window.open(*choice.files);
    else
        QTimer::singleShot(0, &window, &impressora::qt::MainWindow::offerFolders);
    return app.exec();
}
