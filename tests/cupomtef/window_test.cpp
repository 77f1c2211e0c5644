// The walkthrough window offscreen, driven through its widgets, with a
// recording driver behind it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Unit1.h"
#include "boxcatcher.h"
#include "captionfit.h"
#include "recordingdriver.h"
#include "unit1design.h"

namespace {

using cupomtef::test::Log;
using cupomtef::test::RecordingDriver;
using fiscal::test::BoxCatcher;

// The tests take names, texts, fonts and positions from this table, so changing the table moves
// their expectations along with it. The few literal numbers further down do not follow it.
const auto &kDesign = cupomtef::unit1Design;

// GoogleTest finds this overload by argument-dependent lookup, as the case structs live in this
// same unnamed namespace. The constraint leaves types without a name member to the library's own
// printing, which would dump a struct's raw bytes.
template <class Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// Builds a fresh driver, route and window for every test, so no log, scripted result or typed text
// carries over. Tests script the driver after the window exists, which works because the window
// talks to this very object.
class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before any message box opens: the box tests expect this name as the title.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Cupomtef"));
        form = std::make_unique<TForm1>(driver, route);
    }

    // Looks through the whole widget tree by object name and type. A miss is recorded as a
    // non-fatal failure and returned as null, since ASSERT macros need a void function; loops that
    // go on to use the pointer assert it themselves.
    template <class W = QWidget>
    W *child(const char *name) const
    {
        W *found = form->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Sends the click straight to the button, so the window need not be shown. Callers read the
    // driver's log on the next line, so the button's step has to be finished on return. A step
    // that opens a message box returns after the box closes, so have a BoxCatcher in place first.
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    // Needed wherever a test reads QApplication::focusWidget(), which is null while no window of
    // the program is active. The ASSERT leaves this helper, not the test that called it.
    void showAndActivate()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The lines naming what the driver was asked to do, without the
    // parameters that went with it.
    Log commands() const
    {
        Log result;
        std::copy_if(driver.log().begin(), driver.log().end(), std::back_inserter(result),
                     [](const std::string &line) {
                         // Matching on the bare prefix drops these lines whatever their arguments.
                         // A log of LimpaParams(0), two AdicionaParam lines and one ExecutaComando
                         // line comes out as the ExecutaComando line alone, and order and repeats
                         // are kept.
                         return !line.starts_with("LimpaParams") &&
                                !line.starts_with("AdicionaParam");
                     });
        return result;
    }

    // Compares whole lines, arguments and quotes included, at any position in the log.
    bool logHas(const std::string &line) const
    {
        return std::find(driver.log().begin(), driver.log().end(), line) != driver.log().end();
    }

    // Declaration order matters: route is built on driverThread, and form, declared last, is
    // destroyed first, while the driver and route it was given still exist.
    fiscal::DriverThread driverThread;
    fiscal::DriverRoute route{driverThread};
    RecordingDriver driver;
    std::unique_ptr<TForm1> form;
};

// ---- what the user sees at start -----------------------------------------

TEST_F(Window, IsPlacedAndCaptionedAsDesigned)
{
    const design::Window &designed = kDesign.window;
    EXPECT_EQ(form->objectName(), QString::fromUtf8(designed.className));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(designed.caption));
    // The place is optional, so it is asserted before the next lines dereference it.
    ASSERT_TRUE(designed.place.has_value());
    EXPECT_EQ(form->pos(), QPoint(designed.place->x, designed.place->y));
    EXPECT_EQ(form->size(), QSize(designed.outer.width, designed.outer.height));
    // The design stores the font height as a negative number whose size is the height in pixels:
    // -11 there would mean a pixel size of 11 here.
    EXPECT_EQ(form->font().pixelSize(), -designed.font.height);
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Midlight));
    EXPECT_FALSE(form->windowIcon().isNull());
}

// Picks the text by widget type, as QWidget has no common accessor for it. The final fallback is a
// visible marker rather than an empty string, so an unhandled type cannot pass for a control
// designed without text.
QString shownText(const QWidget *widget)
{
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return QStringLiteral("<no text>");
}

// Captions, labels and start texts: what the window shows before any typing.
TEST_F(Window, ShowsItsCaptionsLabelsAndStartTexts)
{
    for (const auto &row : kDesign.controls) {
        if (row.kind == design::Kind::Picture)
            continue;  // its text names the picture
        const QWidget *widget = child(row.name);
        ASSERT_NE(widget, nullptr);
        // A null text in the table means the control shows nothing, so it is compared as an empty
        // string.
        EXPECT_EQ(shownText(widget), QString::fromUtf8(row.text == nullptr ? "" : row.text))
            << row.name;
    }
}

QRect designedRect(const design::Rect &place)
{
    return {place.x, place.y, place.width, place.height};
}

// Geometry is relative to the parent widget, so a position means something only together with the
// parent check before it.
TEST_F(Window, PlacesEveryControlInItsGroup)
{
    for (const auto &row : kDesign.controls) {
        const QWidget *widget = child(row.name);
        ASSERT_NE(widget, nullptr);
        if (row.parent != nullptr) {
            EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent))
                << row.name;
        }
        if (row.autoSize) {
            // Sized to its caption: only its corner and height are designed.
            EXPECT_EQ(widget->pos(), QPoint(row.place.x, row.place.y)) << row.name;
            EXPECT_EQ(widget->height(), row.place.height) << row.name;
        } else {
            EXPECT_EQ(widget->geometry(), designedRect(row.place)) << row.name;
        }
    }
}

// Each label names the field made right after it.
TEST_F(Window, LabelsStandAboveTheirFieldsExceptThePort)
{
    const auto &rows = kDesign.controls;
    // Written as i + 1 < size so that rows[i + 1] stays in range, and so that an empty table does
    // not wrap the unsigned size below zero.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].kind != design::Kind::Label)
            continue;
        // The pairing rests on table order alone: inserting a row between a label and its field
        // breaks it, and this assertion stops the test there.
        ASSERT_EQ(rows[i + 1].kind, design::Kind::Edit) << rows[i].name;
        const QWidget *label = child(rows[i].name);
        const QWidget *field = child(rows[i + 1].name);
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->parentWidget(), field->parentWidget()) << rows[i].name;
        EXPECT_EQ(label->height(), 13) << rows[i].name;
        if (std::string_view(rows[i + 1].name) == "Edit1") {
            // The port's label, to the left of its field on the same line.
            EXPECT_EQ(label->y(), field->y()) << rows[i].name;
            // right() is the label's last column, x + width - 1: a label at x 10 that is 30 wide
            // gives 39.
            EXPECT_LE(label->geometry().right(), field->x()) << rows[i].name;
            continue;
        }
        // The 16 is the label's height of 13 plus a gap of 3. A field at y 40 has its label at y
        // 24, covering rows 24 to 36 and leaving 37 to 39 free.
        EXPECT_EQ(label->pos(), field->pos() - QPoint(0, 16)) << rows[i].name;
    }
}

// The groups set the bold face and group 2 its text colour for everything inside.
TEST_F(Window, GroupsAreBoldThroughoutAndGroupTwoIsBlack)
{
    // Counted so that a table without groups fails at the end instead of passing with nothing
    // checked.
    int groups = 0;
    for (const auto &row : kDesign.controls) {
        if (row.kind != design::Kind::GroupBox)
            continue;
        ++groups;
        const auto *group = child<QGroupBox>(row.name);
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(row.font.has_value()) << row.name;
        EXPECT_EQ(group->font().bold(), row.font->bold) << row.name;
        // findChildren goes down through every level, so nested widgets have to carry the group's
        // font and colour too.
        for (const QWidget *inside : group->findChildren<QWidget *>()) {
            EXPECT_EQ(inside->font().bold(), row.font->bold) << inside->objectName().toStdString();
            if (!row.textColour)
                continue;
            // Labels draw with WindowText, line edits with Text and buttons with ButtonText, so
            // the three roles cover the kinds of text inside. rgb() carries alpha in its top byte;
            // the mask removes it, turning opaque black 0xFF000000 into 0.
            for (QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                EXPECT_EQ(inside->palette().color(role).rgb() & 0xFFFFFFU, *row.textColour)
                    << inside->objectName().toStdString();
        }
    }
    EXPECT_GT(groups, 0) << "the design has its groups";
}

// Every button caption, label and group title shows whole in its designed
// box, in the window's own style and font. Labels have no designed width:
// a label may not run into the next control to its right in its row (the
// port's label into its field, a field's label into the next field's
// label), nor past its group's frame.
TEST_F(Window, EveryCaptionLabelAndGroupTitleFitsItsBox)
{
    showAndActivate();
    // The designed face, or the face standing in for it.
    const QString face = QFontInfo(child("Button2")->font()).family();
    // QFontInfo gives the face really in use, not the one asked for. Text widths depend on it, so
    // under some other face the fit check below would measure the wrong thing.
    EXPECT_TRUE(face == QStringLiteral("MS Sans Serif") || face == QStringLiteral("Liberation Sans"))
        << face.toStdString();
    // Each helper returns a list with one entry per text that does not fit; joined by newlines,
    // they make a failure name every offender at once.
    const QStringList cut = fiscal::test::cutButtonCaptions(*form) +
                            fiscal::test::cutGroupTitles(*form) + fiscal::test::cutLabels(*form);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// ---- the indicator pictures ------------------------------------------------

struct PictureCase {
    // One indicator: the label that holds the picture and the one colour allowed in it besides
    // black.
    const char *name;
    QColor background;
};

const PictureCase kPictures[] = {
    {"Image1", QColor(0, 255, 0)},  // ON
    {"Image2", QColor(255, 0, 0)},  // OFF
};

TEST_F(Window, IndicatorPicturesAreBlackWordsOnPureColoursCutAtTheFrame)
{
    for (const PictureCase &row : kPictures) {
        const auto *frame = child<QLabel>(row.name);
        ASSERT_NE(frame, nullptr);
        // The picture is 31 rows high and its label 25. Unscaled and aligned to the top left, it
        // loses rows 25 to 30 at the bottom edge.
        const QImage picture = frame->pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(49, 31)) << row.name;
        EXPECT_EQ(frame->size(), QSize(49, 25)) << row.name;
        EXPECT_FALSE(frame->hasScaledContents()) << row.name;
        EXPECT_EQ(frame->alignment(), Qt::AlignLeft | Qt::AlignTop) << row.name;

        // Three findings from one pass over the pixels: enough black to make up a word, no black
        // in the rows the frame cuts off, and no third colour, which smoothed letter edges would
        // bring in.
        int letters = 0;
        bool lettersInCutRows = false;
        bool otherColours = false;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel == QColor(Qt::black)) {
                    ++letters;
                    lettersInCutRows = lettersInCutRows || y >= 25;
                } else if (pixel != row.background) {
                    otherColours = true;
                }
            }
        }
        EXPECT_GT(letters, 20) << row.name;
        EXPECT_FALSE(lettersInCutRows) << row.name;
        EXPECT_FALSE(otherColours) << row.name;
    }
}

TEST_F(Window, PictureIsDrawnUnscaledFromTheTopLeft)
{
    showAndActivate();
    // Image2 is the picture shown at start, so it can be grabbed without clicking anything.
    auto *off = child<QLabel>("Image2");
    ASSERT_NE(off, nullptr);
    const QImage picture = off->pixmap().toImage();
    const QImage drawn = off->grab().toImage();
    // The size is asserted first, as the loop compares pixel for pixel. It also requires a device
    // pixel ratio of 1, because a grab on a scaled screen comes out larger.
    ASSERT_EQ(drawn.size(), QSize(49, 25));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 49; ++x)
            ASSERT_EQ(drawn.pixelColor(x, y), picture.pixelColor(x, y)) << x << "," << y;
}

TEST_F(Window, ProgramIconIs32By32In16Colours)
{
    const QImage icon(QStringLiteral(":/cupomtef/cupomtef.xpm"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // Collects distinct pixel values, alpha included, so a transparent pixel counts as a colour of
    // its own. The lower bound rules out a blank or two-tone image.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 2);
}

// ---- keyboard ---------------------------------------------------------------

// Tab runs through the designed focus order and comes round to the first again.
TEST_F(Window, TabWalksTheGroupsInOrderAndStartsAtIniciaDll)
{
    std::vector<const design::Row *> stops;
    for (const auto &row : kDesign.controls) {
        // A negative focus value marks a control that is no tab stop.
        if (row.focus >= 0)
            stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(),
              [](const design::Row *a, const design::Row *b) { return a->focus < b->focus; });
    ASSERT_FALSE(stops.empty());
    // Repeating the first stop at the end makes the loop test the wrap: stops A, B, C are checked
    // as A, B, C, A.
    stops.push_back(stops.front());
    showAndActivate();
    // Focus is checked before Tab is pressed, so the first round tests where focus starts out.
    for (const design::Row *expected : stops) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(expected->name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(Window, NoButtonIsDefaultSoEnterAndEscInAFieldRunNothing)
{
    // In a QDialog an auto-default button takes Enter from a line edit, so both properties have to
    // be off.
    for (const QPushButton *button : form->findChildren<QPushButton *>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    showAndActivate();
    BoxCatcher catcher;
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClick(edit, Qt::Key_Escape);
    }
    // The log is read from the start, so this also shows that building and showing the window
    // makes no driver call.
    EXPECT_TRUE(driver.log().empty()) << ::testing::PrintToString(driver.log());
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(Window, SpaceOnTheFocusedButtonRunsItsStep)
{
    showAndActivate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Compares the full log, not commands(), so it also proves that connecting sends no
    // parameters.
    EXPECT_EQ(driver.log(), (Log{R"(IniciaDriver("COM1"))"}));
}

// ---- each button runs its one step ----------------------------------------

struct ButtonCase {
    // One button and the commands a single click on it has to produce, parameter lines left out.
    const char *name;
    const char *button;
    Log commands;
};

// Each case clicks in a new window without connecting first. Log(5, ...) is the same line five
// times over, one command for each printed line of the receipt.
const ButtonCase kButtons[] = {
    {"Connect", "Button1", {R"(IniciaDriver("COM1"))"}},
    {"Close", "Button2", {"EncerraDriver(0)"}},
    {"OpenCoupon", "Button3", {R"(ExecutaComando(0, "AbreCupomFiscal"))"}},
    {"SellItem", "Button4", {R"(ExecutaComando(0, "VendeItem"))"}},
    {"Pay", "Button5", {R"(ExecutaComando(0, "PagaCupom"))"}},
    {"CloseCoupon", "Button6", {R"(ExecutaComando(0, "EncerraDocumento"))"}},
    {"FeedPaper", "Button7", {R"(ExecutaComando(0, "AvancaPapel"))"}},
    {"OpenCardReceipt", "Button8", {R"(ExecutaComando(0, "AbreCreditoDebito"))"}},
    {"PrintReceiptLines", "Button9",
     Log(5, R"(ExecutaComando(0, "ImprimeTexto"))")},
    {"CloseCardReceipt", "Button10", {R"(ExecutaComando(0, "EncerraDocumento"))"}},
};

class EachButton : public Window, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EachButton, RunsExactlyItsStep)
{
    // Needed for the Close case, whose step opens a message box that has to be caught and closed
    // before the click can return.
    BoxCatcher catcher;
    click(GetParam().button);
    EXPECT_EQ(commands(), GetParam().commands);
}

// The case name becomes part of the test name, so it has to be unique within its table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Window, EachButton, ::testing::ValuesIn(kButtons),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- connection indicator and messages ------------------------------------

struct IndicatorCase {
    // The driver's answers to successive connects, the clicks in order, the message texts expected
    // in order, and whether ON is the picture left showing.
    const char *name;
    std::vector<std::int32_t> connectResults;
    std::vector<const char *> clicks;
    QStringList messages;
    bool onShown;
};

// Zero and above count as connected, below zero as failed. A failed connect shows its message but
// leaves the picture alone: with results 2 then -1, ON stays. Closing shows its message and ends
// on OFF even when nothing was connected.
const IndicatorCase kIndicator[] = {
    {"AtStart", {}, {}, {}, false},
    {"ConnectReturningZero", {0}, {"Button1"}, {}, true},
    {"ConnectReturningPositive", {3}, {"Button1"}, {}, true},
    {"FailedConnect", {-1}, {"Button1"}, {QStringLiteral("não foi possivel conectar")}, false},
    {"FailedConnectAfterSuccess", {2, -1}, {"Button1", "Button1"},
     {QStringLiteral("não foi possivel conectar")}, true},
    {"CloseAfterConnect", {2}, {"Button1", "Button2"}, {QStringLiteral("Conexão Encerrada")},
     false},
    {"CloseWhileOff", {}, {"Button2"}, {QStringLiteral("Conexão Encerrada")}, false},
    {"ReconnectAfterClose", {2, 4}, {"Button1", "Button2", "Button1"},
     {QStringLiteral("Conexão Encerrada")}, true},
};

class Indicator : public Window, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(Indicator, ShowsExactlyOnePicture)
{
    const IndicatorCase &c = GetParam();
    driver.connectResults.assign(c.connectResults.begin(), c.connectResults.end());
    BoxCatcher catcher;
    for (const char *button : c.clicks)
        click(button);
    EXPECT_EQ(catcher.texts(), c.messages);
    // isHidden() is used because the window is never shown here: isVisible() would be false for
    // both pictures, whichever was switched on.
    EXPECT_EQ(!child("Image1")->isHidden(), c.onShown);
    EXPECT_EQ(!child("Image2")->isHidden(), !c.onShown);
}

INSTANTIATE_TEST_SUITE_P(Window, Indicator, ::testing::ValuesIn(kIndicator),
                         [](const auto &info) { return std::string(info.param.name); });

// While "Conexão Encerrada" is open the indicator has not switched yet.
TEST_F(Window, CloseSwitchesOffOnlyAfterTheMessageIsDismissed)
{
    click("Button1");
    BoxCatcher catcher;
    bool onWhileOpen = false;
    // Runs while the box is open, inside the click below, which is the only moment the state
    // before dismissal can be seen.
    catcher.onShown = [&](QMessageBox &) { onWhileOpen = !child("Image1")->isHidden(); };
    click("Button2");
    EXPECT_TRUE(onWhileOpen);
    EXPECT_TRUE(child("Image1")->isHidden());
}

struct BoxCase {
    const char *name;
    BoxCatcher::CloseWith closeWith;
};

const BoxCase kBoxKeys[] = {
    {"Enter", BoxCatcher::CloseWith::Enter},
    {"Esc", BoxCatcher::CloseWith::Escape},
};

class MessageBox : public Window, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBox, HasNoIconOneOkAndTheProgramTitleAndClosesWithTheKey)
{
    // A failed connect is the trigger here, as it opens a single box with one click.
    driver.connectResults = {-1};
    BoxCatcher catcher(GetParam().closeWith);
    click("Button1");
    ASSERT_EQ(catcher.boxes().size(), 1);
    const auto &box = catcher.boxes().front();
    EXPECT_EQ(box.text, QStringLiteral("não foi possivel conectar"));
    EXPECT_EQ(box.title, QStringLiteral("Cupomtef"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // The lone OK button is both default and escape button, which is why either key of the table
    // closes the box.
    EXPECT_TRUE(box.okIsDefault);
    EXPECT_TRUE(box.okIsEscape);
    EXPECT_TRUE(box.applicationModal);
    // The click ran to its end once the key closed the box.
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Window, MessageBox, ::testing::ValuesIn(kBoxKeys),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- field texts on their way to the driver -------------------------------

TEST_F(Window, ClearedPortIsANullPointer)
{
    // Empties the field by keyboard as a user would. An empty field has to reach the driver as a
    // null pointer, not as an empty string.
    QLineEdit *port = child<QLineEdit>("Edit1");
    QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(port, Qt::Key_Delete);
    ASSERT_TRUE(port->text().isEmpty());
    click("Button1");
    EXPECT_EQ(driver.log(), (Log{"IniciaDriver(null)"}));
}

TEST_F(Window, BothCloseButtonsReadGroupFiveFields)
{
    // Clears the start text first, because typed keys are inserted into what is already there.
    child<QLineEdit>("Edit14")->clear();
    QTest::keyClicks(child<QLineEdit>("Edit14"), QStringLiteral("Maria"));
    child<QLineEdit>("Edit15")->clear();
    // The order counts: old parameters are cleared, the new ones added, and the command sent last.
    // Edit15, left empty, arrives as null.
    const Log expected = {
        "LimpaParams(0)",
        R"(AdicionaParam(0, "Operador", "Maria", 7))",
        R"(AdicionaParam(0, "TextoPromocional", null, 7))",
        R"(ExecutaComando(0, "EncerraDocumento"))",
    };
    click("Button6");
    EXPECT_EQ(driver.log(), expected);
    click("Button10");
    // The log keeps growing across clicks; skipping the four lines of the first click leaves those
    // of the second.
    EXPECT_EQ(Log(driver.log().begin() + 4, driver.log().end()), expected);
}

// Key presses carrying any character, which QTest::keyClicks limits to ASCII.
void typeText(QWidget *widget, const QString &text)
{
    // QString counts UTF-16 units, so a character outside the basic plane takes two and has to go
    // out in one event. In "a😀b" the emoji starts at i = 1 with length 2; i is moved to 2 here and
    // to 3, the "b", by the loop.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

struct TypedCase {
    const char *name;
    const char *typed;  // UTF-8
    const char *sent;   // Windows-1252
};

// A character that Windows-1252 lacks becomes one question mark, and a surrogate pair gives one,
// not two. In "Łódź" only ó and d survive. Its expected literal is split after \xF3 because the d
// would otherwise be read as another hex digit.
const TypedCase kTyped[] = {
    {"Ascii", "Loja 1", "Loja 1"},
    {"Accents", "Razão Ação", "Raz\xE3o A\xE7\xE3o"},
    {"EuroSign", "€ 5", "\x80 5"},
    {"OutsideTheCodePage", "Łódź", "?\xF3" "d?"},
    {"Cjk", "店", "?"},
    {"OutsideTheBasicPlane", "a😀b", "a?b"},
};

class TypedText : public Window, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedText, ReachesTheDriverInWindows1252)
{
    QLineEdit *name = child<QLineEdit>("Edit2");
    name->clear();
    typeText(name, QString::fromUtf8(GetParam().typed));
    click("Button3");
    // Searches the whole log, since this step sends other lines besides the consumer's name.
    EXPECT_TRUE(logHas("AdicionaParam(0, \"NomeConsumidor\", \"" + std::string(GetParam().sent) +
                       "\", 7)"))
        << ::testing::PrintToString(driver.log());
}

INSTANTIATE_TEST_SUITE_P(Window, TypedText, ::testing::ValuesIn(kTyped),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- faults ---------------------------------------------------------------

struct FaultCase {
    // The button to click and the beginning of the log line at which the driver faults.
    const char *name;
    const char *button;
    const char *faultAt;
};

// The cases cover a fault in connecting, in closing, in a parameter and in a command. For
// InAParameter the log has to end at the CodProduto line, so VendeItem is never sent.
const FaultCase kFaults[] = {
    {"InConnect", "Button1", "IniciaDriver"},
    {"InClose", "Button2", "EncerraDriver"},
    {"InAParameter", "Button4", R"(AdicionaParam(0, "CodProduto")"},
    {"InACommand", "Button9", "ExecutaComando"},
};

class Fault : public Window, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Fault, ShowsTheFaultBoxAndTheWindowStaysUsable)
{
    const FaultCase &c = GetParam();
    click("Button1");  // ON: a faulting step leaves the indicator alone
    // Set after the connecting click, so that click succeeds and the fault hits the step under
    // test, even when that step is a second connect.
    driver.faultAt = c.faultAt;
    BoxCatcher catcher;
    const std::size_t before = driver.log().size();
    click(c.button);
    ASSERT_EQ(catcher.boxes().size(), 1);
    const auto &box = catcher.boxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Cupomtef"));
    EXPECT_EQ(box.text, QString::fromStdString(driver.faultText + "."));
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // Nothing after the faulting call.
    EXPECT_TRUE(driver.log().back().starts_with(c.faultAt)) << driver.log().back();
    // Holds for InClose as well: a close that faults does not switch the indicator to OFF.
    EXPECT_FALSE(child("Image1")->isHidden());
    EXPECT_TRUE(child("Image2")->isHidden());

    // With the fault lifted and the caught boxes forgotten, an ordinary step has to reach its
    // command and open no new box.
    driver.faultAt.clear();
    catcher.clear();
    click("Button3");
    EXPECT_EQ(driver.log().back(), R"(ExecutaComando(0, "AbreCupomFiscal"))");
    EXPECT_GT(driver.log().size(), before);
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, Fault, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- resizing -------------------------------------------------------------

TEST_F(Window, ScrollBarsAppearOnlyWhenMadeSmallerAndNothingMoves)
{
    showAndActivate();
    auto *area = form->findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    // Taken at the designed size, as the reference for both resizes below.
    const QRect group6 = child("GroupBox6")->geometry();
    const QRect edit7 = child("Edit7")->geometry();
    form->resize(400, 200);
    // Lets pending layout work run, so the scroll bars have settled before they are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(child("GroupBox6")->geometry(), group6);
    EXPECT_EQ(child("Edit7")->geometry(), edit7);

    // Larger than designed: still nothing stretches.
    form->resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(child("GroupBox6")->geometry(), group6);
}

}  // namespace
