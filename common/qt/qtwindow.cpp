/*
 * Ties one form to the steps run on it. busy() and idle() go in pairs around a step, the second
 * undoing what the first recorded about cursors and focus. During a driver call pump() turns a
 * nested event loop until wake() or the time limit ends it, and m_loop being set is what makes
 * eventFilter() swallow the form's input meanwhile.
 */
#include "qtwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

#include "boxes.h"
#include "cp1252.h"

namespace fiscal {
namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Mouse moves and paint events are left out, so the form goes on redrawing and showing its cursor
// while input is dropped.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// What the user works with: busy, these are shown disabled.
bool takesInput(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) != nullptr ||
           qobject_cast<const QLineEdit *>(widget) != nullptr ||
           qobject_cast<const QComboBox *>(widget) != nullptr;
}

}  // namespace

// m_steps is built before m_loop and the members after it, so the runner may keep these references
// while it is constructed but not call through them.
QtWindow::QtWindow(QWidget &form, DriverRoute &route)
    : m_form(form), m_steps(route, *this, *this)
{
    m_form.installEventFilter(this);
}

QtWindow::~QtWindow()
{
    if (m_loop != nullptr)
        m_loop->quit();
}

std::optional<std::string> QtWindow::fieldText(std::string_view name) const
{
    const auto *edit = m_controls.as<QLineEdit>(name);
    if (edit == nullptr)
        throw std::invalid_argument("no input field " + std::string(name));
    const QString current = edit->text();
    return cp1252::fromField(std::u16string_view(QStringView(current).utf16(),
                                                 static_cast<std::size_t>(current.size())));
}

void QtWindow::setVisible(std::string_view name, bool visible)
{
    m_controls.at(name)->setVisible(visible);
}

void QtWindow::select(std::string_view name, int item)
{
    auto *list = m_controls.as<QComboBox>(name);
    if (list == nullptr)
        throw std::invalid_argument("no list " + std::string(name));
    list->setCurrentIndex(item);
}

void QtWindow::showMessage(std::string_view text)
{
    // Qualified, since a plain showMessage would find this member and hide the free function.
    fiscal::showMessage(fromUtf8(text));
}

void QtWindow::showFault(std::string_view text)
{
    fiscal::showFault(fromUtf8(text));
}

void QtWindow::busy()
{
    // Read before the controls are disabled, because disabling the focused one moves the focus
    // away.
    QWidget *focus = QApplication::focusWidget();
    m_focusBeforeBusy = focus != nullptr && m_form.isAncestorOf(focus) ? focus : nullptr;
    m_form.setCursor(Qt::WaitCursor);
    // Fields have a cursor of their own, kept for idle().
    m_ownCursors.clear();
    m_controls.forEach([this](QWidget *widget) {
        if (!takesInput(widget))
            return;
        // WA_SetCursor marks a cursor set on the widget itself; one inherited from the form needs
        // no record.
        if (widget->testAttribute(Qt::WA_SetCursor))
            m_ownCursors.emplace_back(widget, widget->cursor().shape());
        widget->setCursor(Qt::WaitCursor);
        widget->setEnabled(false);
    });
}

void QtWindow::idle()
{
    m_controls.forEach([](QWidget *widget) {
        if (takesInput(widget)) {
            widget->setEnabled(true);
            widget->unsetCursor();
        }
    });
    for (const auto &[widget, shape] : m_ownCursors) {
        // The pointer is null if the control was deleted since busy().
        if (widget != nullptr)
            widget->setCursor(shape);
    }
    m_ownCursors.clear();
    m_form.unsetCursor();
    // A disabled control loses the focus; the one that had it takes it back.
    if (m_focusBeforeBusy != nullptr)
        m_focusBeforeBusy->setFocus();
    m_focusBeforeBusy = nullptr;
}

// A negative timeout starts no timer, so -1 waits for wake() alone. m_loop holds one loop, so
// pumps must not nest.
void QtWindow::pump(std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    QTimer limit;
    if (timeout.count() >= 0) {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeout);
    }
    m_loop = &loop;
    qApp->installEventFilter(this);
    // A wake() that came earlier skips the loop; one that comes after this test has queued a quit,
    // which runs once the loop turns.
    if (!m_woken.exchange(false))
        loop.exec();
    qApp->removeEventFilter(this);
    m_loop = nullptr;
    // The wake() that ended the loop also set the flag; left set, it would make the next pump()
    // return at once.
    m_woken.store(false);
}

void QtWindow::wake()
{
    // Can be called from another thread: the flag is atomic, and the queued call touches m_loop in
    // this object's own thread.
    m_woken.store(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_loop != nullptr)
                m_loop->quit();
        },
        Qt::QueuedConnection);
}

void QtWindow::closeLater()
{
    // Runs from the event loop, after the handler now on the stack has returned.
    QTimer::singleShot(0, &m_form, &QWidget::close);
}

bool QtWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_form && event->type() == QEvent::Close) {
        if (!m_steps.closeAsked()) {
            event->ignore();
            return true;
        }
        return false;
    }
    // While a driver call runs, input to the window is dropped, not queued.
    if (m_loop != nullptr && isInput(event->type())) {
        // Other top-level windows, such as a message box, keep their input.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget != nullptr && widget->window() == &m_form)
            return true;
    }
    return false;
}

}  // namespace fiscal
