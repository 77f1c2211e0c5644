// A user at the keyboard, preloaded into a real program (LD_PRELOAD).
//
// Once the program's window has painted, it runs the script named by
// ROBOT_SCRIPT, one command a line:
//   click <object>          mouse click on a button
//   type <object> <text>    replace a line edit's text (nothing after the name: clear it)
//   pick <object> <index>   choose a combo box item
//   visible <object>        log whether the widget is visible
//   text <object>           log a line edit's text
//   keys <object> <text>    type the text into the widget, key by key
//   key <object> <name>     press and release a key (space, enter) on the widget
//   resize <width> <height> resize the program's window; its next paint is logged
//   watch <object>          from now on log the window's cursor and the
//                           widget's enabled state whenever they change
//   cursor <object>         log the widget's cursor: ibeam, wait or arrow
//   clock <label>           log the time
//   clockboxes              from now on log the time each message box opens
//   soon <command>          run the command from the event loop's next turn,
//                           that is inside the next click's work once it lets
//                           the loop run
//   grab <file>             save a picture of the program's window
//   quit                    close the program's windows
// With ROBOT_STEPS set, after each line the robot writes the line's index
// to that file and waits, the program's loop running, until the file of the
// same name plus ".go" holds that index.
// Every message box that opens is logged and closed with Enter. The log,
// named by ROBOT_LOG, gets one line per event:
//   box <none|critical|...> "<title>" "<text>"
//   visible <object> yes|no
//   text <object> "<text>"
//   cursor wait|arrow       the window's cursor changed
//   cursor <object> <shape> as asked by cursor
//   enabled <object> yes|no the watched widget's state changed
//   clock <label> <us>      microseconds on CLOCK_MONOTONIC; "painted" after
//                           resize, "box" as a box opens after clockboxes
//   error <what went wrong>
// With ROBOT_PAINTED set, the CLOCK_MONOTONIC time of the first paint is
// written there in nanoseconds (the start-up benchmark), and with no script
// the program is closed at once.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <ctime>

namespace {

qint64 nowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::NoIcon: return QStringLiteral("none");
    case QMessageBox::Information: return QStringLiteral("information");
    case QMessageBox::Warning: return QStringLiteral("warning");
    case QMessageBox::Critical: return QStringLiteral("critical");
    case QMessageBox::Question: return QStringLiteral("question");
    }
    return QStringLiteral("unknown");
}

// The program's own window, not one of its boxes: the two programs' forms
// and the virtual printer's window.
bool isProgramWindow(const QWidget &window)
{
    return window.objectName() == QLatin1String("TForm1") ||
           window.objectName() == QLatin1String("MainWindow");
}

class Robot : public QObject {
public:
    // Owned by the application, so it goes when the program ends.
    Robot() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                onBox(box);
        } else if (event->type() == QEvent::Paint && (!m_started || m_resized)) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget != nullptr && isProgramWindow(*widget->window())) {
                if (!m_started) {
                    onFirstPaint();
                } else {
                    m_resized = false;
                    log(QStringLiteral("clock painted %1").arg(nowMicroseconds()));
                }
            }
        } else if (event->type() == QEvent::CursorChange && m_watched != nullptr &&
                   watched == m_watched->window()) {
            // Qt may tell of one change more than once.
            const bool wait = m_watched->window()->cursor().shape() == Qt::WaitCursor;
            if (wait != m_waitCursor)
                log(QStringLiteral("cursor %1").arg(wait ? "wait" : "arrow"));
            m_waitCursor = wait;
        } else if (event->type() == QEvent::EnabledChange && watched == m_watched) {
            log(QStringLiteral("enabled %1 %2")
                    .arg(m_watched->objectName(), m_watched->isEnabled() ? "yes" : "no"));
        }
        return false;
    }

private:
    void log(const QString &line)
    {
        static const QString path = qEnvironmentVariable("ROBOT_LOG");
        if (path.isEmpty())
            return;
        QFile file(path);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write((line + QLatin1Char('\n')).toUtf8());
    }

    void onFirstPaint()
    {
        m_started = true;
        const QString painted = qEnvironmentVariable("ROBOT_PAINTED");
        if (!painted.isEmpty()) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            QFile file(painted);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec));
        }
        QTimer::singleShot(0, this, [this] { runScript(); });
    }

    void onBox(QMessageBox *box)
    {
        if (m_clockBoxes)
            log(QStringLiteral("clock box %1").arg(nowMicroseconds()));
        log(QStringLiteral("box %1 %2 %3")
                .arg(iconName(box->icon()), quoted(box->windowTitle()), quoted(box->text())));
        // Pressed from inside the box's own loop, as a user would.
        QTimer::singleShot(0, box, [this, box] {
            QTest::keyClick(box, Qt::Key_Return);
            if (box->isVisible()) {
                log(QStringLiteral("error box did not close on Enter"));
                box->done(0);
            }
        });
    }

    QWidget *find(const QString &name)
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name)
                return top;
            if (auto *child = top->findChild<QWidget *>(name))
                return child;
        }
        log(QStringLiteral("error no widget %1").arg(name));
        return nullptr;
    }

    QWidget *programWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (isProgramWindow(*top))
                return top;
        log(QStringLiteral("error no program window"));
        return nullptr;
    }

    void run(const QString &line)
    {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        const QString rest = line.section(QLatin1Char(' '), 2);
        if (command == QLatin1String("soon")) {
            QTimer::singleShot(0, this, [this, later = line.section(QLatin1Char(' '), 1)] {
                run(later);
            });
        } else if (command == QLatin1String("quit")) {
            QApplication::closeAllWindows();
        } else if (command == QLatin1String("click")) {
            if (auto *button = qobject_cast<QAbstractButton *>(find(name)))
                QTest::mouseClick(button, Qt::LeftButton);
        } else if (command == QLatin1String("type")) {
            if (auto *edit = qobject_cast<QLineEdit *>(find(name)))
                edit->setText(rest);
        } else if (command == QLatin1String("pick")) {
            if (auto *combo = qobject_cast<QComboBox *>(find(name)))
                combo->setCurrentIndex(rest.toInt());
        } else if (command == QLatin1String("keys")) {
            if (QWidget *widget = find(name))
                QTest::keyClicks(widget, rest);
        } else if (command == QLatin1String("key")) {
            if (QWidget *widget = find(name))
                QTest::keyClick(widget, rest == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
        } else if (command == QLatin1String("text")) {
            if (auto *edit = qobject_cast<QLineEdit *>(find(name)))
                log(QStringLiteral("text %1 %2").arg(name, quoted(edit->text())));
        } else if (command == QLatin1String("resize")) {
            if (QWidget *window = programWindow()) {
                m_resized = true;
                window->resize(name.toInt(), rest.toInt());
            }
        } else if (command == QLatin1String("watch")) {
            m_watched = find(name);
        } else if (command == QLatin1String("cursor")) {
            if (QWidget *widget = find(name)) {
                const Qt::CursorShape shape = widget->cursor().shape();
                log(QStringLiteral("cursor %1 %2").arg(name, shape == Qt::IBeamCursor ? "ibeam"
                                                             : shape == Qt::WaitCursor ? "wait"
                                                                                        : "arrow"));
            }
        } else if (command == QLatin1String("clockboxes")) {
            m_clockBoxes = true;
        } else if (command == QLatin1String("clock")) {
            log(QStringLiteral("clock %1 %2").arg(name).arg(nowMicroseconds()));
        } else if (command == QLatin1String("grab")) {
            if (QWidget *window = programWindow())
                window->grab().save(name);
        } else if (command == QLatin1String("visible")) {
            if (QWidget *widget = find(name))
                log(QStringLiteral("visible %1 %2").arg(name, widget->isVisible() ? "yes" : "no"));
        } else {
            log(QStringLiteral("error unknown command %1").arg(quoted(line)));
        }
    }

    void runScript()
    {
        QFile script(qEnvironmentVariable("ROBOT_SCRIPT"));
        if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QApplication::closeAllWindows();
            return;
        }
        QTextStream in(&script);
        for (int index = 0; !in.atEnd(); ++index) {
            const QString line = in.readLine().trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                run(line);
            stepDone(index);
        }
    }

    // Tells the test the line's work has ended and waits for its go.
    void stepDone(int index)
    {
        static const QString path = qEnvironmentVariable("ROBOT_STEPS");
        if (path.isEmpty())
            return;
        const QByteArray done = QByteArray::number(index);
        {
            QFile file(path + QStringLiteral(".part"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(done);
        }
        QFile::remove(path);
        QFile::rename(path + QStringLiteral(".part"), path);
        const bool go = QTest::qWaitFor(
            [&] {
                QFile file(path + QStringLiteral(".go"));
                return file.open(QIODevice::ReadOnly) && file.readAll() == done;
            },
            60000);
        if (!go)
            log(QStringLiteral("error no go after line %1").arg(index));
    }

    bool m_started = false;
    bool m_resized = false;
    bool m_waitCursor = false;
    bool m_clockBoxes = false;
    QPointer<QWidget> m_watched;
};

void startRobot()
{
    new Robot;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startRobot)
