// The test panel window, offscreen, on a recording driver.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "Princ.h"
#include "application.h"
#include "boxcatcher.h"
#include "captionfit.h"
#include "dllmarv3.h"
#include "princdesign.h"
#include "recordingdriver.h"

namespace {

using fiscal::test::BoxCatcher;
using kesta::test::Call;
using kesta::test::RecordingDriver;

// Each test gets a fresh window, driver and driver thread. The window is declared last and so is
// destroyed first, while the driver and the route it was given still exist.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kesta::setUpApplication();
        form = std::make_unique<TForm1>(driver, route);
    }

    QPushButton *button(const char *name) const
    {
        // The search goes through all descendants by object name, so the buttons may sit inside
        // the scroll area. It gives null when no button has that name.
        return form->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QComboBox *comboBox() const { return form->findChild<QComboBox *>("ComboBox1"); }

    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route{driverThread};
    RecordingDriver driver;
    std::unique_ptr<TForm1> form;
};

const auto &kDesign = kesta::princDesign;

TEST_F(WindowTest, ButtonsStandAtTheirGridPlacesWithTheirCaptions)
{
    // Counted so that the last check can also catch a button in the window that the design does
    // not list.
    int buttons = 0;
    for (const auto &row : kDesign.controls) {
        if (row.kind != design::Kind::Button)
            continue;
        ++buttons;
        SCOPED_TRACE(row.name);
        QPushButton *b = button(row.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(b->geometry(), QRect(row.place.x, row.place.y, row.place.width, row.place.height));
        // Qt turns autoDefault on for push buttons inside a QDialog, and Enter could then press
        // one of them. Both properties must be off here.
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }
    EXPECT_EQ(form->findChildren<QPushButton *>().size(), buttons);
}

TEST_F(WindowTest, WindowCaptionSizeFontAndFlags)
{
    EXPECT_EQ(form->objectName(), "TForm1");
    EXPECT_EQ(form->windowTitle(), "Kesta-4QMW");
    // size() leaves out the frame drawn by the platform, so this is the area inside it.
    EXPECT_EQ(form->size(), QSize(318, 292));
    // This is the family asked for, not the one found on the machine; the caption test looks at
    // the resolved face.
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->font().pixelSize(), 11);

    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The window must stay resizable, which the scroll tests depend on.
    EXPECT_FALSE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // The design asks for the button-face colour as the window's background, so the two palette
    // roles have to agree.
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
}

// Every caption shows whole inside its button's frame, in the panel's
// classic style and font.
TEST_F(WindowTest, EveryCaptionFitsItsButton)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The designed face, or the face standing in for it.
    const QString face = QFontInfo(button("Button17")->font()).family();
    EXPECT_TRUE(face == "MS Sans Serif" || face == "Liberation Sans") << face.toStdString();
    // The list holds the captions that do not fit, and joining it names each of them in the
    // failure message.
    const QStringList cut = fiscal::test::cutButtonCaptions(*form);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

TEST_F(WindowTest, OpensCentredOnTheScreen)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = form->frameGeometry().center() - screen.center();
    // Halving an odd remainder loses half a pixel: a 318-wide frame on an 801-wide screen leaves
    // 483, or 241.5 a side. manhattanLength adds both axes, so together they may be off by one
    // pixel in all.
    EXPECT_LE(offset.manhattanLength(), 1);
}

TEST_F(WindowTest, ApplicationLooksClassicWithItsIconAndTitle)
{
    EXPECT_EQ(QApplication::applicationDisplayName(), "Kesta");
    EXPECT_EQ(QApplication::style()->name().toLower(), "windows");

    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    const QImage image = icon.pixmap(16, 16).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    // The set holds each distinct colour once. At most 16 keeps the icon within a 16-colour
    // palette, and more than one rules out a blank square.
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 1);
}

TEST_F(WindowTest, FocusRunsInTheDesignedOrderFromButton1)
{
    // Asked of the window rather than the application, this works before the window is shown: it
    // is the child that will receive the focus on activation.
    EXPECT_EQ(form->focusWidget(), button("Button1"));

    // The designed focus order, round to the first again.
    std::vector<const design::Row *> stops;
    for (const auto &row : kDesign.controls) {
        // A negative position marks a control that is not a tab stop.
        if (row.focus >= 0)
            stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(),
              [](const design::Row *a, const design::Row *b) { return a->focus < b->focus; });
    ASSERT_FALSE(stops.empty());
    QStringList expected;
    for (const design::Row *row : stops)
        expected << QString::fromLatin1(row->name);
    // Repeating the first name makes the walk below prove that the order closes into a ring: 25
    // stops give 26 expected names, with Button1 at both ends.
    expected << expected.front();
    // The walk counts only visible widgets. Without showing the window none would qualify and the
    // loop would never end.
    form->show();
    QStringList order;
    QWidget *widget = button("Button1");
    order << widget->objectName();
    while (order.size() < expected.size()) {
        widget = widget->nextInFocusChain();
        // The focus chain also passes through helper widgets that Tab skips, so these are filtered
        // out. Masking with TabFocus accepts policies that include it, such as StrongFocus.
        if (widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            order << widget->objectName();
    }
    EXPECT_EQ(order, expected);
}

TEST_F(WindowTest, PortSelectorIsABoldSilverListStartingAtCom1)
{
    QComboBox *combo = comboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->geometry(), QRect(145, 233, 145, 22));
    EXPECT_TRUE(combo->font().bold());
    EXPECT_EQ(combo->font().pixelSize(), 11);
    // Base is the palette role that fills the field and its list.
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "COM1");
    EXPECT_EQ(combo->itemText(1), "COM2");
    EXPECT_EQ(combo->currentIndex(), 0);
    // The row height is read from the popup list's own hint, so it can be checked without opening
    // the list.
    EXPECT_EQ(combo->view()->sizeHintForRow(0), 16);
    EXPECT_EQ(combo->view()->sizeHintForRow(1), 16);
}

// The action passes COM1 whatever the selector shows; this test pins that down by picking the
// second entry first.
TEST_F(WindowTest, PickingCom2StillInitialisesCom1)
{
    // The catcher has to exist before the click, because the action's boxes open while the click
    // is being handled.
    BoxCatcher boxes;
    comboBox()->setCurrentIndex(1);
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    EXPECT_EQ(driver.calls, (std::vector<Call>{{"InicializaDLL", {"COM1"}}}));
    // Nothing is scripted, so the driver answers 0, and this is the text the panel shows for it.
    EXPECT_EQ(boxes.texts(), QStringList{"Comando OK!"});
}

TEST_F(WindowTest, BoxesCarryTheApplicationTitleNotTheWindowCaption)
{
    BoxCatcher boxes;
    driver.codes["LeRegistrador"] = {DLLMARV3_ACCEPTED};
    // The length is given because the string would otherwise end at the first NUL. Nine characters
    // of text, the written NUL and the literal's own terminator make 11 bytes.
    driver.registerBytes = std::string("N\xBA 000123\0", 11);  // Windows-1252 "Nº 000123"
    QTest::mouseClick(button("Button20"), Qt::LeftButton);

    ASSERT_EQ(boxes.boxes().size(), 2);
    for (const fiscal::test::SeenBox &box : boxes.boxes()) {
        EXPECT_EQ(box.title, "Kesta");
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    }
    // The result of the call comes first, then the register's text. Byte 0xBA has to arrive as the
    // ordinal sign, so the Windows-1252 bytes must be converted and cut at the NUL.
    EXPECT_EQ(boxes.texts(), (QStringList{"Comando OK!", QString::fromUtf8("Nº 000123")}));
    EXPECT_EQ(form->windowTitle(), "Kesta-4QMW");
}

// The platform appends an explicitly set display name to every window
// caption ("Kesta-4QMW — Kesta"); a display name that only follows the
// application's name is not appended, and still captions the boxes.
TEST_F(WindowTest, BoxTitleFollowsTheApplicationNameSoTheCaptionStaysBare)
{
    EXPECT_EQ(QApplication::applicationName(), "Kesta");
    QApplication::setApplicationName("Other");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Other");
    // The name belongs to the whole process, so it is put back for later tests. The check above is
    // an EXPECT, which lets this line run even when it fails.
    QApplication::setApplicationName("Kesta");
}

struct Wiring {
    const char *button;
    const char *firstCall;  // null: the button calls nothing
};

// WindowTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ButtonWiringTest : public WindowTest, public ::testing::WithParamInterface<Wiring> {};

TEST_P(ButtonWiringTest, ClickRunsItsAction)
{
    BoxCatcher boxes;
    QTest::mouseClick(button(GetParam().button), Qt::LeftButton);
    // Button4 must do nothing at all: no driver call and no box. The return keeps it from the
    // checks below, which need at least one call.
    if (GetParam().firstCall == nullptr) {
        EXPECT_TRUE(driver.calls.empty());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        return;
    }
    ASSERT_FALSE(driver.calls.empty());
    EXPECT_EQ(driver.calls.front().function, GetParam().firstCall);
    EXPECT_FALSE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    AllButtons, ButtonWiringTest,
    ::testing::Values(Wiring{"Button1", "InicializaDLL"}, Wiring{"Button2", "FinalizaDLL"},
                      Wiring{"Button3", "Relatorio_XZ"}, Wiring{"Button4", nullptr},
                      Wiring{"Button5", "FinalizaRelatorio"}, Wiring{"Button6", "FechaCupom"},
                      Wiring{"Button7", "Pagamento"}, Wiring{"Button8", "VendaItem"},
                      Wiring{"Button9", "ImprimeCabecalho"}, Wiring{"Button10", "CargaAliquota"},
                      Wiring{"Button11", "CancelaCupom"}, Wiring{"Button12", "Relatorio_XZ"},
                      Wiring{"Button13", "AbreGaveta"}, Wiring{"Button14", "EstadoImpressora"},
                      Wiring{"Button15", "LeSensor"}, Wiring{"Button16", "CancelaItem"},
                      Wiring{"Button17", "FormaPagamento"},
                      Wiring{"Button18", "AcrescimoSubtotal"},
                      Wiring{"Button19", "CancelaVenda"}, Wiring{"Button20", "LeRegistrador"},
                      Wiring{"Button21", "DescontoItem"}, Wiring{"Button22", "DescontoSubtotal"},
                      Wiring{"Button23", "AvancaLinhas"}, Wiring{"Button24", "LeRegistrador"}),
    [](const ::testing::TestParamInfo<Wiring> &info) { return std::string(info.param.button); });

// The two report buttons differ only in the report kind they pass.
TEST_F(WindowTest, ReportButtonsPassTheirKind)
{
    BoxCatcher boxes;
    // One code for each of the two clicks, taken in turn from the same queue.
    driver.codes["Relatorio_XZ"] = {DLLMARV3_ACCEPTED, DLLMARV3_ACCEPTED};
    QTest::mouseClick(button("Button3"), Qt::LeftButton);
    QTest::mouseClick(button("Button12"), Qt::LeftButton);
    // Numbers are logged as decimal text, so Button3's kind appears as "0" and Button12's as "1".
    EXPECT_EQ(driver.calls,
              (std::vector<Call>{{"Relatorio_XZ", {"0"}}, {"Relatorio_XZ", {"1"}}}));
}

TEST_F(WindowTest, SpaceOnTheFocusedButtonRunsItsAction)
{
    BoxCatcher boxes;
    form->show();
    // The application has a focus widget only while one of its windows is active, so activation
    // must come before the key is sent.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(QApplication::focusWidget(), button("Button1"));
    // A button reacts to Space when the key is released; keyClick sends both the press and the
    // release.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(driver.calls, (std::vector<Call>{{"InicializaDLL", {"COM1"}}}));
}

TEST_F(WindowTest, AFaultEndsTheClickInTheFaultBoxAndTheNextClickWorks)
{
    BoxCatcher boxes;
    // The fault is tied to the call's number and not to the function, so it strikes whichever call
    // comes first.
    driver.faultAtCall = 1;
    QTest::mouseClick(button("Button6"), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes()[0].title, "Kesta");
    EXPECT_EQ(boxes.boxes()[0].text, "fault in FechaCupom.");
    EXPECT_EQ(driver.calls.size(), 1u);  // the feed after the close never ran

    // Cleared so that the next check sees only the second click's boxes. The driver's log is kept
    // on purpose.
    boxes.clear();
    QTest::mouseClick(button("Button6"), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"Comando OK!"});
    // faultAtCall is still 1, but the log already holds the faulted call, so the new calls are
    // numbers 2 and 3 and both answer: 1 + 2 = 3.
    EXPECT_EQ(driver.calls.size(), 3u);
}

// A window size and which scroll bars must be visible at that size.
struct ScrollCase {
    QSize size;
    bool horizontal;
    bool vertical;
};

class ScrollTest : public WindowTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, ScrollBarsOnlyWhenSmallerAndNothingMoves)
{
    form->show();
    form->resize(GetParam().size);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Lets pending resize and layout events run, since the bars are shown or hidden in response to
    // them.
    QCoreApplication::processEvents();

    auto *scroll = form->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), GetParam().horizontal);
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), GetParam().vertical);
    // geometry() is relative to the parent widget, so these values change only if a control is
    // moved within the content, not when the content is scrolled.
    EXPECT_EQ(button("Button24")->geometry(), QRect(200, 184, 89, 25));
    EXPECT_EQ(comboBox()->geometry(), QRect(145, 233, 145, 22));
}

// The sizes cover the opening size, a larger one, each direction short alone and both short. A bar
// takes room from the view, so 340 x 150 leaves 22 pixels beyond the opening width for the
// vertical bar, and no horizontal one follows.
INSTANTIATE_TEST_SUITE_P(Sizes, ScrollTest,
                         ::testing::Values(ScrollCase{QSize(318, 292), false, false},
                                           ScrollCase{QSize(500, 400), false, false},
                                           ScrollCase{QSize(200, 292), true, false},
                                           ScrollCase{QSize(340, 150), false, true},
                                           ScrollCase{QSize(150, 100), true, true}));

}  // namespace
