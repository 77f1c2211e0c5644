#include "designedwindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fiscal {
namespace {

// MS Sans Serif is a Windows face, missing on a stock Linux machine.
// Liberation Sans has Arial's metrics, which at 11 pixels run about 5 %
// wider than MS Sans Serif 8 pt; narrowed to 93 % they come within 4 % of
// it on the longest designed captions, never wider, so every caption fits
// the box it was designed for.
constexpr const char *kWindowsSans = "MS Sans Serif";
constexpr int kWindowsSansStretch = 93;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QColor colour(design::Colour rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000U | rgb));
}

QPalette::ColorRole role(design::SystemColour system)
{
    switch (system) {
    case design::SystemColour::ThreeDLight:
        return QPalette::Midlight;
    case design::SystemColour::ButtonFace:
        return QPalette::Button;
    case design::SystemColour::WindowText:
        return QPalette::WindowText;
    }
    return QPalette::Window;
}

// A window designed without a place opens centred on the screen, by its
// outer frame as the platform reports it once it is shown.
class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                QRect frame = window->frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                window->move(frame.topLeft());
            }
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

QWidget *createWidget(design::Kind kind, const char *caption, QWidget *parent)
{
    switch (kind) {
    case design::Kind::Button: {
        auto *button = new QPushButton(text(caption), parent);
        // No button is a default one: Enter in a field runs nothing.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case design::Kind::Edit:
        return new QLineEdit(text(caption), parent);
    case design::Kind::Label:
        return new QLabel(text(caption), parent);
    case design::Kind::GroupBox:
        return new QGroupBox(text(caption), parent);
    case design::Kind::Picture: {
        auto *picture = new QLabel(parent);
        // Unscaled from the top left: a frame smaller than the picture cuts it.
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    case design::Kind::ComboBox: {
        auto *list = new QComboBox(parent);
        list->setEditable(false);
        return list;
    }
    }
    throw std::invalid_argument("unknown control kind");
}

}  // namespace

QFont designFont(const design::Font &font)
{
    QFont qt;
    const QString face = text(font.face);
    if (face == QLatin1String(kWindowsSans)) {
        // The designed face where it is installed; otherwise Liberation Sans
        // narrowed to its widths. The stretch leaves the designed bitmap face
        // itself as it is.
        qt.setFamilies({face, QStringLiteral("Liberation Sans")});
        qt.setStretch(kWindowsSansStretch);
    } else {
        qt.setFamilies({face});
    }
    qt.setStyleHint(QFont::SansSerif);
    // A negative height is the character height in pixels; the designs use
    // no other kind.
    qt.setPixelSize(std::abs(font.height));
    qt.setBold(font.bold);
    return qt;
}

QWidget *DesignedControls::at(std::string_view name) const
{
    const auto found = m_widgets.find(name);
    if (found == m_widgets.end())
        throw std::invalid_argument("no designed control " + std::string(name));
    return found->second;
}

QWidget *DesignedControls::startWindow(QWidget &form, const design::Window &window)
{
    form.setObjectName(text(window.className));
    form.setWindowTitle(text(window.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMinimizeButtonHint, window.minimizeBox);
    flags.setFlag(Qt::WindowMaximizeButtonHint, window.maximizeBox);
    form.setWindowFlags(flags);
    form.setFont(designFont(window.font));
    QPalette colours = form.palette();
    colours.setColor(QPalette::Window, colours.color(role(window.background)));
    form.setPalette(colours);

    // Fixed-size contents: resizing never moves or stretches a control, and
    // a smaller window scrolls instead.
    m_content = new QWidget;
    m_content->setFixedSize(window.content.width, window.content.height);
    m_content->setAutoFillBackground(true);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    scroll->setWidget(m_content);
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    form.resize(window.outer.width, window.outer.height);
    if (window.place)
        form.move(window.place->x, window.place->y);
    else
        form.installEventFilter(new CentreOnFirstShow(&form));
    return m_content;
}

void DesignedControls::add(const design::Row &control, const QString &pictures,
                           std::function<void()> click)
{
    QWidget *parent = control.parent != nullptr ? at(control.parent) : m_content;
    QWidget *widget =
        createWidget(control.kind, control.kind == design::Kind::Picture ? nullptr : control.text,
                     parent);
    widget->setObjectName(text(control.name));

    if (control.font)
        widget->setFont(designFont(*control.font));
    if (control.textColour || control.background) {
        QPalette colours = widget->palette();
        if (control.textColour) {
            for (QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                colours.setColor(role, colour(*control.textColour));
        }
        if (control.background) {
            colours.setColor(QPalette::Base, colour(*control.background));
            colours.setColor(QPalette::Button, colour(*control.background));
        }
        widget->setPalette(colours);
    }

    if (control.kind == design::Kind::Picture)
        static_cast<QLabel *>(widget)->setPixmap(QPixmap(pictures + text(control.text) + ".bmp"));
    if (auto *list = qobject_cast<QComboBox *>(widget)) {
        for (const char *item : control.items)
            list->addItem(text(item));
        for (int i = 0; i < list->count(); ++i)
            list->setItemData(i, QSize(0, control.itemHeight), Qt::SizeHintRole);
    }
    if (click) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (button == nullptr)
            throw std::invalid_argument("a click handler on " + std::string(control.name));
        QObject::connect(button, &QPushButton::clicked, widget, std::move(click));
    }

    const design::Rect &place = control.place;
    const int width = control.autoSize ? widget->sizeHint().width() : place.width;
    widget->setGeometry(place.x, place.y, width, place.height);
    if (!control.visible)
        widget->hide();

    m_widgets.emplace(control.name, widget);
    if (control.focus >= 0)
        m_focus.emplace_back(control.focus, widget);
}

void DesignedControls::finish()
{
    std::sort(m_focus.begin(), m_focus.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < m_focus.size(); ++i)
        QWidget::setTabOrder(m_focus[i - 1].second, m_focus[i].second);
    if (!m_focus.empty())
        m_focus.front().second->setFocus();
}

}  // namespace fiscal
