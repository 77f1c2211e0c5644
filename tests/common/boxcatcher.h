// Test helper: watches for the application's modal message boxes, records
// what each one showed and closes it with the key a user would press, so a
// click whose work shows boxes runs to its end inside the test.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace fiscal::test {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;        // captions, in the box's order
    bool okIsDefault = false;   // Enter presses OK
    bool okIsEscape = false;    // Esc presses OK
    bool applicationModal = false;
    QRect geometry;             // where the box stood when shown
};

class BoxCatcher : public QObject {
public:
    enum class CloseWith { Enter, Escape };

    explicit BoxCatcher(CloseWith closeWith = CloseWith::Enter);
    ~BoxCatcher() override;

    const QList<SeenBox> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

    // Called with each box while it is open, before it is closed.
    std::function<void(QMessageBox &)> onShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CloseWith m_closeWith;
    QList<SeenBox> m_boxes;
};

}  // namespace fiscal::test
