// A program's yardstick for start-up: a plain Qt window that looks the same
// as its designed window (style, icon, kinds, captions, places, fonts,
// colours, pictures, list items, a scrolled content), made straight with
// Qt, without the program's own layers, its driver or its fault guard.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <map>
#include <string>

#include "design.h"

namespace bench {

// The designed face, or Liberation Sans narrowed to its widths, as the
// programs draw it.
inline QFont plainFont(const design::Font &font)
{
    QFont qt;
    qt.setFamilies({QString::fromUtf8(font.face), QStringLiteral("Liberation Sans")});
    qt.setStretch(93);
    // The sign of the designed height is dropped, since Qt takes pixel sizes above zero: -11
    // becomes 11.
    qt.setPixelSize(std::abs(font.height));
    qt.setBold(font.bold);
    return qt;
}

// Reads the number as 0xRRGGBB and sets the top byte to full opacity, so 0x000080 becomes an
// opaque dark blue.
inline QColor plainColour(design::Colour rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000U | rgb));
}

// Builds the window from the design's tables and runs it until it closes, returning the event
// loop's exit code. `Handlers` is there to match the design's type; no handler is connected.
// `pictures` is put straight before a file name, so a folder must end in a slash.
template <class Handlers>
int showPlainWindow(int argc, char **argv, const design::Design<Handlers> &design,
                    const QString &pictures, const QString &icon)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(icon));
    QWidget window;
    window.setObjectName(QString::fromUtf8(design.window.className));
    window.setWindowTitle(QString::fromUtf8(design.window.caption));
    // Controls without a font of their own inherit this one.
    window.setFont(plainFont(design.window.font));
    auto *content = new QWidget;
    // The scroll area leaves the content at this size, so a smaller window scrolls and the
    // designed places stay true.
    content->setFixedSize(design.window.content.width, design.window.content.height);
    content->setAutoFillBackground(true);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Finds a parent by its name. A container must come before its children in the design, as at()
    // throws for a name not yet entered.
    std::map<std::string, QWidget *> widgets;
    for (const design::Control<Handlers> &c : design.controls) {
        QWidget *parent = c.parent != nullptr ? widgets.at(c.parent) : content;
        const QString text = QString::fromUtf8(c.text);
        QWidget *widget = nullptr;
        switch (c.kind) {
        case design::Kind::Button: widget = new QPushButton(text, parent); break;
        case design::Kind::Edit: widget = new QLineEdit(text, parent); break;
        case design::Kind::Label: widget = new QLabel(text, parent); break;
        case design::Kind::GroupBox: widget = new QGroupBox(text, parent); break;
        case design::Kind::Picture: {
            auto *picture = new QLabel(parent);
            // With the prefix "/images/" and the text "logo" this loads "/images/logo.bmp". A file
            // that cannot be read gives a null pixmap, and the label stays empty.
            picture->setPixmap(QPixmap(pictures + text + ".bmp"));
            widget = picture;
            break;
        }
        case design::Kind::ComboBox: {
            auto *list = new QComboBox(parent);
            for (const char *item : c.items)
                list->addItem(QString::fromUtf8(item));
            widget = list;
            break;
        }
        }
        // Set before the size hint is taken below, because an automatic width depends on the font.
        if (c.font)
            widget->setFont(plainFont(*c.font));
        if (c.textColour || c.background) {
            QPalette colours = widget->palette();
            // Labels draw their text with WindowText, edits with Text and buttons with ButtonText,
            // so setting all three serves whichever kind this is.
            if (c.textColour)
                for (QPalette::ColorRole role :
                     {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                    colours.setColor(role, plainColour(*c.textColour));
            if (c.background) {
                colours.setColor(QPalette::Base, plainColour(*c.background));
                colours.setColor(QPalette::Button, plainColour(*c.background));
            }
            widget->setPalette(colours);
        }
        // Automatic size changes the width alone: designed 50 wide with a hint of 63, a control
        // becomes 63 wide and keeps its designed height.
        const int width = c.autoSize ? widget->sizeHint().width() : c.place.width;
        widget->setGeometry(c.place.x, c.place.y, width, c.place.height);
        // An explicit hide is remembered, so showing the window later does not bring the control
        // up with the rest.
        if (!c.visible)
            widget->hide();
        widgets.emplace(c.name, widget);
    }
    window.resize(design.window.outer.width, design.window.outer.height);
    window.show();
    return app.exec();
}

}  // namespace bench
