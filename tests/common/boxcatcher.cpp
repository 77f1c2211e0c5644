/*
 * An event filter on the whole application catches the show event of a message box, even one
 * created deep inside the code under test. The filter copies what the box shows at that moment,
 * and a timer callback later calls the hook and sends the closing key. The records outlive their
 * boxes, so a test can read them after the click or call has returned.
 */
#include "boxcatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fiscal::test {

BoxCatcher::BoxCatcher(CloseWith closeWith) : m_closeWith(closeWith)
{
    qApp->installEventFilter(this);
}

BoxCatcher::~BoxCatcher()
{
    qApp->removeEventFilter(this);
}

QStringList BoxCatcher::texts() const
{
    QStringList texts;
    for (const SeenBox &box : m_boxes)
        texts << box.text;
    return texts;
}

bool BoxCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box == nullptr)
        return false;

    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    // The ampersand marks a mnemonic, so a caption of "&OK" is recorded as "OK".
    for (QAbstractButton *button : box->buttons())
        seen.buttons << button->text().remove(QLatin1Char('&'));
    // A box without an OK button gives null here, and both flags stay false.
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    seen.okIsDefault = ok != nullptr && box->defaultButton() == ok;
    seen.okIsEscape = ok != nullptr && box->escapeButton() == ok;
    seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen.geometry = box->frameGeometry();
    m_boxes << seen;

    // Closed from the box's own event loop, once it is running.
    const Qt::Key key = m_closeWith == CloseWith::Enter ? Qt::Key_Return : Qt::Key_Escape;
    // With the box as context object, the callback is dropped if the box is destroyed first. It
    // also uses this catcher, which must still exist when the timer fires.
    QTimer::singleShot(0, box, [this, box, key] {
        if (onShown)
            onShown(*box);
        QTest::keyClick(box, key);
    });
    // False lets the show event go on to the box.
    return false;
}

}  // namespace fiscal::test
