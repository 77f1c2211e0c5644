/*
 * Compares two rectangles for each control: the one its text needs and the one it has. Each check
 * walks the window's children of its kind at any depth and adds a line from describe for every
 * control whose text does not fit, so an empty list means that all captions fit. Button and group
 * rectangles are in the control's own coordinates, label rectangles in those of the label's
 * parent.
 */
#include "captionfit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace fiscal::test {
namespace {

// QRect edges are inclusive: a rectangle at x 0 that is 60 wide is printed as 0..59.
QString describe(const QWidget &widget, const QString &text, const QRect &needed,
                 const QRect &room)
{
    return QStringLiteral("%1 \"%2\": needs x %3..%4, y %5..%6; has x %7..%8, y %9..%10")
        .arg(widget.objectName(), text)
        .arg(needed.left())
        .arg(needed.right())
        .arg(needed.top())
        .arg(needed.bottom())
        .arg(room.left())
        .arg(room.right())
        .arg(room.top())
        .arg(room.bottom());
}

// Where the text goes when the style aligns it in `room`: wider than the room,
// it spills over both sides.
QRect textRect(const QWidget &widget, const QRect &room, int alignment, const QString &text)
{
    return widget.style()->itemTextRect(widget.fontMetrics(), room, alignment,
                                        widget.isEnabled(), text);
}

}  // namespace

QStringList cutButtonCaptions(const QWidget &window)
{
    QStringList cut;
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        // QPushButton::initStyleOption is protected, so the option is filled in here from the
        // button's public state.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.features = QStyleOptionButton::None;
        // A style may reserve space for the default-button indicator when this feature is set,
        // which makes the contents rectangle smaller.
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // With TextShowMnemonic, an ampersand that marks a mnemonic takes no width.
        const QRect needed =
            textRect(*button, contents, Qt::AlignCenter | Qt::TextShowMnemonic, option.text);
        if (!contents.contains(needed))
            cut << describe(*button, option.text, needed, contents);
    }
    return cut;
}

QStringList cutGroupTitles(const QWidget &window)
{
    QStringList cut;
    for (const QGroupBox *group : window.findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        // The check box is left out, so the label is placed as for a group that cannot be checked.
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        const QRect needed =
            textRect(*group, label, Qt::AlignLeft | Qt::AlignVCenter, option.text);
        // The label's rectangle holds the title and stays inside the box.
        const QRect room = label.intersected(group->rect());
        if (!room.contains(needed))
            cut << describe(*group, option.text, needed, room);
    }
    return cut;
}

QStringList cutLabels(const QWidget &window)
{
    QStringList cut;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;  // a picture frame
        const QWidget *parent = label->parentWidget();
        // The room: from the label's left edge to the parent's frame, or to
        // the next control in the same row, whichever comes first; and the
        // label's own height.
        const int frame = parent->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                       parent);
        // The first x that is no longer free. A label at x 8 with a neighbour at x 40 gets a room
        // 32 wide, which is x 8..39.
        int right = parent->width() - frame;
        const QRect place = label->geometry();
        // Only direct children share the label's coordinate system, so their geometries can be
        // compared with its own as they are.
        for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect other = sibling->geometry();
            // A sibling that starts left of the label does not limit it. One that starts at the
            // same x in the same row leaves a room of zero width.
            if (sibling == label || other.left() < place.left())
                continue;
            // Both edges are inclusive, so sharing a single pixel row is enough to count as the
            // same row.
            if (other.top() <= place.bottom() && other.bottom() >= place.top())
                right = std::min(right, other.left());
        }
        // The width is held at zero for a label that starts beyond the parent's frame, where the
        // difference would be negative.
        const QRect room(place.left(), place.top(), std::max(0, right - place.left()),
                         place.height());
        // The text must fit both the free room and the label's own rectangle, whichever is
        // smaller. It is measured as one line from the label's top left corner.
        const QRect shown = place.intersected(room);
        const QRect needed(place.topLeft(),
                           label->fontMetrics().size(Qt::TextSingleLine, label->text()));
        if (!shown.contains(needed))
            cut << describe(*label, label->text(), needed, shown);
    }
    return cut;
}

}  // namespace fiscal::test
