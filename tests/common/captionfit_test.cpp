// The caption checks the window tests rely on find cut text, and only that.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "captionfit.h"

namespace {

using fiscal::test::cutButtonCaptions;
using fiscal::test::cutGroupTitles;
using fiscal::test::cutLabels;

// Puts the findings one per line into a std::string, which GoogleTest can stream into a failure
// message.
std::string joined(const QStringList &findings)
{
    return findings.join(QLatin1Char('\n')).toStdString();
}

class CaptionFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Controls created with the window as parent inherit this font. The pixel size is fixed so
        // that caption widths do not follow the desktop's font setting or resolution.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        window.setFont(font);
        window.resize(400, 200);
    }

    // Owns the controls that the tests create in it, so their raw pointers need no delete. It is
    // never shown; the checks work from geometry, font and style.
    QWidget window;
};

TEST_F(CaptionFit, AButtonTooNarrowForItsCaptionIsNamedAndAWideOneIsNot)
{
    auto *narrow = new QPushButton(QStringLiteral("Carga Forma Pgto"), &window);
    narrow->setObjectName(QStringLiteral("Narrow"));
    narrow->setGeometry(0, 0, 60, 25);
    auto *wide = new QPushButton(QStringLiteral("Abre"), &window);
    wide->setObjectName(QStringLiteral("Wide"));
    wide->setGeometry(0, 30, 105, 25);
    const QStringList cut = cutButtonCaptions(window);
    ASSERT_EQ(cut.size(), 1) << joined(cut);
    // A finding opens with the object name and the quoted caption, which tells the narrow button
    // from the wide one.
    EXPECT_TRUE(cut.front().startsWith(QStringLiteral("Narrow \"Carga Forma Pgto\"")))
        << joined(cut);
}

TEST_F(CaptionFit, ALabelRunningIntoTheNextControlOfItsRowIsNamed)
{
    auto *label = new QLabel(QStringLiteral("Código do Produto:"), &window);
    label->setObjectName(QStringLiteral("Long"));
    // The label is given its full width and covers y 24..36. The first line edit covers y 20..40
    // and starts at x 40, leaving 32 pixels; the second starts at y 40, below the label.
    label->setGeometry(8, 24, label->sizeHint().width(), 13);
    auto *next = new QLineEdit(&window);
    next->setGeometry(40, 20, 60, 21);  // overlaps the label's row
    auto *below = new QLineEdit(&window);
    below->setGeometry(20, 40, 60, 21);  // another row: no matter
    EXPECT_EQ(cutLabels(window).size(), 1);

    // Two pixels past the label's right edge, the same control takes nothing from it.
    next->move(8 + label->width() + 2, 20);
    EXPECT_TRUE(cutLabels(window).isEmpty()) << joined(cutLabels(window));
}

TEST_F(CaptionFit, ALabelTooLowForItsTextIsNamed)
{
    auto *label = new QLabel(QStringLiteral("Porta:"), &window);
    label->setObjectName(QStringLiteral("Low"));
    // The height of 6 is the limit here: a line in an 11-pixel font is taller.
    label->setGeometry(8, 8, 60, 6);
    const QStringList cut = cutLabels(window);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.front().startsWith(QStringLiteral("Low"))) << joined(cut);
}

TEST_F(CaptionFit, AGroupTitleLongerThanItsBoxIsNamed)
{
    auto *group = new QGroupBox(QStringLiteral("6 - Emite Comprovante TEF"), &window);
    group->setObjectName(QStringLiteral("Group"));
    group->setGeometry(0, 0, 60, 60);
    EXPECT_EQ(cutGroupTitles(window).size(), 1);
    // The title is held against the group's own rectangle, so it does not matter that 401 is wider
    // than the window.
    group->resize(401, 60);
    EXPECT_TRUE(cutGroupTitles(window).isEmpty()) << joined(cutGroupTitles(window));
}

}  // namespace
