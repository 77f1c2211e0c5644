/*
 * Checks what fiscal::showMessage and fiscal::showFault put on the screen: caption, text, icon,
 * buttons, modality and, for messages, position. Each test creates a BoxCatcher before the call,
 * so that the box is recorded and closed by a key press while the call runs. The record is read
 * once the call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "boxcatcher.h"
#include "boxes.h"

using fiscal::test::BoxCatcher;

namespace {

class Boxes : public ::testing::Test {
protected:
    // The boxes are expected to carry the application's display name as their caption, so it has
    // to be set before one is shown.
    void SetUp() override
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Cupomtef"));
    }
};

TEST_F(Boxes, MessageBoxHasNoIconOneOkForEnterAndEscCaptionedWithTheTitle)
{
    // A fresh catcher for each key starts with an empty record, which is why one box is expected
    // in both passes.
    for (auto closeWith : {BoxCatcher::CloseWith::Enter, BoxCatcher::CloseWith::Escape}) {
        BoxCatcher catcher(closeWith);
        fiscal::showMessage(QStringLiteral("Conexão Encerrada"));
        ASSERT_EQ(catcher.boxes().size(), 1);
        const auto &box = catcher.boxes().front();
        EXPECT_EQ(box.title, QStringLiteral("Cupomtef"));
        EXPECT_EQ(box.text, QStringLiteral("Conexão Encerrada"));
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_TRUE(box.okIsDefault);
        EXPECT_TRUE(box.okIsEscape);
        EXPECT_TRUE(box.applicationModal);
    }
}

TEST_F(Boxes, MessageBoxIsCentredOnTheScreen)
{
    BoxCatcher catcher;
    fiscal::showMessage(QStringLiteral("não foi possivel conectar"));
    ASSERT_EQ(catcher.boxes().size(), 1);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint boxCentre = catcher.boxes().front().geometry.center();
    // manhattanLength adds the horizontal and vertical distances: 2 across and 2 down passes, 3
    // across and 2 down does not. The slack covers centres rounded to whole pixels.
    EXPECT_LE((boxCentre - centre).manhattanLength(), 4) << boxCentre.x() << "," << boxCentre.y();
}

// The words are the core's (reportingFaults applies the full-stop rule);
// the box shows them unchanged.
TEST_F(Boxes, FaultBoxHasTheStopIconOneOkAndShowsTheTextAsGiven)
{
    // One text ends with a full stop and the other without, so a box that added or removed one
    // would fail.
    for (const char *text : {"Violação de acesso durante VendaItem. Leitura do endereço 0000.",
                             "Instrução ilegal durante VendaItem"}) {
        BoxCatcher catcher;
        fiscal::showFault(QString::fromUtf8(text));
        ASSERT_EQ(catcher.boxes().size(), 1);
        const auto &box = catcher.boxes().front();
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Cupomtef"));
        EXPECT_EQ(box.text, QString::fromUtf8(text));
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_TRUE(box.applicationModal);
    }
}

}  // namespace
