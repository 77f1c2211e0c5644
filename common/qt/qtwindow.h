// The Qt face of a designed window: the form and its built controls, what a
// step needs of them (fields, boxes, busy), its event loop during driver
// calls, and the step runner every click goes through.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <utility>
#include <vector>

#include "designedwindow.h"
#include "drivercalls.h"
#include "steprunner.h"
#include "window.h"

namespace fiscal {

class QtWindow final : public QObject, public Window, public EventPump {
public:
    // Its steps carry the calls of `route`.
    QtWindow(QWidget &form, DriverRoute &route);
    ~QtWindow() override;

    QWidget &form() { return m_form; }
    DesignedControls &controls() { return m_controls; }
    const DesignedControls &controls() const { return m_controls; }
    // What the program's view is written over: this window, its boxes kept
    // clear of the busy look.
    StepRunner &steps() { return m_steps; }

    // Window.
    std::optional<std::string> fieldText(std::string_view name) const override;
    void setVisible(std::string_view name, bool visible) override;
    void select(std::string_view name, int item) override;
    void showMessage(std::string_view text) override;
    void showFault(std::string_view text) override;
    void busy() override;
    void idle() override;

    // EventPump.
    void pump(std::chrono::milliseconds timeout) override;
    void wake() override;
    void closeLater() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_form;
    DesignedControls m_controls;
    StepRunner m_steps;
    QEventLoop *m_loop = nullptr;
    std::atomic<bool> m_woken{false};
    QPointer<QWidget> m_focusBeforeBusy;
    std::vector<std::pair<QPointer<QWidget>, Qt::CursorShape>> m_ownCursors;
};

// A window and the program's view over its steps, built in that order: a
// form holds it as a base ahead of the handlers it hands the view, so they
// are handed a view that is already built.
template <class View>
struct ViewedQtWindow {
    ViewedQtWindow(QWidget &form, DriverRoute &route) : m_window(form, route), m_view(m_window.steps())
    {
    }

    QtWindow m_window;
    View m_view;
};

// Sets up the window's form as designed and creates its controls. Buttons
// run their designed handler on `handlers` (the window itself) as one step
// each; pictures come from `pictures` + name + ".bmp" (a resource folder
// such as ":/cupomtef/").
template <class Handlers>
void buildWindow(QtWindow &window, const design::Design<Handlers> &design, Handlers &handlers,
                 const QString &pictures)
{
    DesignedControls &built = window.controls();
    built.startWindow(window.form(), design.window);
    for (const design::Control<Handlers> &c : design.controls)
        built.add(c, pictures, stepOf(window.steps(), handlers, c.click));
    built.finish();
}

}  // namespace fiscal
