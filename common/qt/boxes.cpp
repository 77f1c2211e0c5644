/*
 * Shows a text in a modal box and waits until the user closes it. Both public functions go through
 * one helper and differ only in the icon.
 */
#include "boxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace fiscal {
namespace {

void runBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box is centred on the screen, not on the window.
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // A box not yet shown has no final size; it is laid out first so that its own centre can
        // be placed on the screen's.
        box.adjustSize();
        const QRect area = screen->availableGeometry();
        box.move(area.center() - box.rect().center());
    }
    box.exec();
}

}  // namespace

void showMessage(const QString &text)
{
    runBox(QMessageBox::NoIcon, text);
}

void showFault(const QString &text)
{
    runBox(QMessageBox::Critical, text);
}

}  // namespace fiscal
