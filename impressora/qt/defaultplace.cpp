#include "defaultplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "impressoradesign.h"

namespace impressora::qt {
namespace {

QRect outerRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect work = screen->availableGeometry();
    const design::Rect outer = design::defaultOuter({work.x(), work.y(), work.width(), work.height()});
    return {outer.x, outer.y, outer.width, outer.height};
}

// The frame is known only once the window is shown; until then the outer
// size stands for the inner one. A place given meanwhile (a window
// geometry on the command line) is kept.
class FitFrameOnFirstShow : public QObject {
public:
    FitFrameOnFirstShow(QWidget &window, QRect outer) : QObject(&window), m_outer(outer) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            const QSize frame = window->frameGeometry().size() - window->size();
            if (window->frameGeometry().topLeft() == m_outer.topLeft() && !frame.isNull())
                window->resize(m_outer.size() - frame);
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QRect m_outer;
};

}  // namespace

void placeByDefault(QWidget &window)
{
    const QRect outer = outerRect();
    if (outer.isEmpty())
        return;  // no screen: the designed size stands
    window.resize(outer.size());
    window.move(outer.topLeft());
    window.installEventFilter(new FitFrameOnFirstShow(window, outer));
}

}  // namespace impressora::qt
