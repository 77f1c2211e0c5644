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
#include <vector>

#include "Unit1.h"
#include "boxcatcher.h"
#include "captionfit.h"
#include "recordingdriver.h"

namespace {

using cupomtef::test::Log;
using cupomtef::test::RecordingDriver;
using fiscal::test::BoxCatcher;

template <class Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Cupomtef"));
        form = std::make_unique<TForm1>(driver, driverThread);
    }

    template <class W = QWidget>
    W *child(const char *name) const
    {
        W *found = form->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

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
                         return !line.starts_with("LimpaParams") &&
                                !line.starts_with("AdicionaParam");
                     });
        return result;
    }

    bool logHas(const std::string &line) const
    {
        return std::find(driver.log().begin(), driver.log().end(), line) != driver.log().end();
    }

    fiscal::DriverThread driverThread;
    RecordingDriver driver;
    std::unique_ptr<TForm1> form;
};

// ---- what the user sees at start -----------------------------------------

TEST_F(Window, IsPlacedAndCaptionedAsDesigned)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("TForm1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Emitindo o Cupom Fiscal com Comprovante TEF"));
    EXPECT_EQ(form->pos(), QPoint(149, 171));
    EXPECT_EQ(form->size(), QSize(833, 374));
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Midlight));
    EXPECT_FALSE(form->windowIcon().isNull());
}

struct TextCase {
    const char *name;
    const char *text;
};

// Captions, labels and start texts: what the window shows before any typing.
const TextCase kTexts[] = {
    {"GroupBox1", "1 - Comunicação"},
    {"GroupBox2", "2 - Abre o Cupom"},
    {"GroupBox3", "3 -Vende Item"},
    {"GroupBox4", "4 -Paga Itens:"},
    {"GroupBox5", "5 - Fecha Cupom"},
    {"GroupBox6", "6 - Emite Comprovante TEF"},
    {"Button1", "Inicia DLL"},
    {"Button2", "Finaliza DLL"},
    {"Button3", "Abre Cupom"},
    {"Button4", "Vende Item"},
    {"Button5", "Paga Itens"},
    {"Button6", "Fecha Cupom"},
    {"Button7", "Avança Linhas"},
    {"Button8", "Abre"},
    {"Button9", "Imprime Linhas"},
    {"Button10", "Fecha Cupom"},
    {"Edit1", "COM1"},
    {"Edit2", "Teste de venda com TEF"},
    {"Edit3", "Teste"},
    {"Edit4", "99.999.999/9999-99"},
    {"Edit5", "00"},
    {"Edit6", "001"},
    {"Edit7", "Produto Teste"},
    {"Edit8", "0,05"},
    {"Edit9", "01"},
    {"Edit10", "UN"},
    {"Edit11", "01"},
    {"Edit12", "CARTAO"},
    {"Edit13", "0,05"},
    {"Edit14", "Teste"},
    {"Edit15", "Teste venda TEF"},
    {"Edit16", "200"},
    {"Edit17", ""},
    {"Edit18", ""},
    {"Edit20", ""},
    {"Label1", "Porta:"},
    {"Label2", "Nome / Razão Social:"},
    {"Label3", "Endereço:"},
    {"Label4", "CPF / CNPJ:"},
    {"Label5", "Alíquota:"},
    {"Label6", "Código do Produto:"},
    {"Label7", "Descrição do Produto:"},
    {"Label8", "Valor R$:"},
    {"Label9", "Quantidade:"},
    {"Label10", "Unidade:"},
    {"Label11", "Cod.:"},
    {"Label12", "Nome:"},
    {"Label13", "Valor:"},
    {"Label14", "Operador:"},
    {"Label15", "Texto Promocional:"},
    {"Label16", "Avançar linhas:"},
    {"Label17", "COO"},
    {"Label18", "Parcelas"},
    {"Label19", "Valor R$"},
};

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

TEST_F(Window, ShowsItsCaptionsLabelsAndStartTexts)
{
    for (const TextCase &row : kTexts) {
        const QWidget *widget = child(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(shownText(widget), QString::fromUtf8(row.text)) << row.name;
    }
}

struct PlaceCase {
    const char *name;
    const char *group;  // nullptr: a group box itself
    QRect geometry;
};

const PlaceCase kPlaces[] = {
    {"GroupBox1", nullptr, {8, 8, 401, 65}},
    {"GroupBox2", nullptr, {8, 80, 401, 121}},
    {"GroupBox3", nullptr, {8, 208, 401, 121}},
    {"GroupBox4", nullptr, {416, 8, 401, 65}},
    {"GroupBox5", nullptr, {416, 80, 401, 121}},
    {"GroupBox6", nullptr, {416, 208, 401, 121}},
    {"Button1", "GroupBox1", {8, 24, 75, 25}},
    {"Image2", "GroupBox1", {88, 24, 49, 25}},
    {"Edit1", "GroupBox1", {192, 32, 41, 21}},
    {"Button2", "GroupBox1", {256, 24, 75, 25}},
    {"Image1", "GroupBox1", {336, 24, 49, 25}},
    {"Edit2", "GroupBox2", {8, 40, 193, 21}},
    {"Edit3", "GroupBox2", {208, 40, 169, 21}},
    {"Edit4", "GroupBox2", {8, 88, 177, 21}},
    {"Button3", "GroupBox2", {288, 88, 89, 25}},
    {"Edit5", "GroupBox3", {8, 40, 65, 21}},
    {"Edit6", "GroupBox3", {88, 40, 121, 21}},
    {"Edit7", "GroupBox3", {216, 40, 169, 21}},
    {"Edit8", "GroupBox3", {8, 88, 65, 21}},
    {"Edit9", "GroupBox3", {88, 88, 73, 21}},
    {"Edit10", "GroupBox3", {168, 88, 65, 21}},
    {"Button4", "GroupBox3", {288, 88, 89, 25}},
    {"Edit11", "GroupBox4", {8, 32, 49, 21}},
    {"Edit12", "GroupBox4", {64, 32, 97, 21}},
    {"Edit13", "GroupBox4", {168, 32, 73, 21}},
    {"Button5", "GroupBox4", {288, 32, 89, 25}},
    {"Edit14", "GroupBox5", {8, 40, 73, 21}},
    {"Edit15", "GroupBox5", {88, 40, 153, 21}},
    {"Button6", "GroupBox5", {280, 40, 97, 25}},
    {"Button7", "GroupBox5", {280, 88, 97, 25}},
    {"Edit16", "GroupBox5", {8, 88, 113, 21}},
    {"Button8", "GroupBox6", {288, 24, 105, 25}},
    {"Edit17", "GroupBox6", {8, 40, 121, 21}},
    {"Edit18", "GroupBox6", {8, 88, 121, 21}},
    {"Edit20", "GroupBox6", {144, 40, 121, 21}},
    {"Button9", "GroupBox6", {288, 56, 105, 25}},
    {"Button10", "GroupBox6", {288, 88, 105, 25}},
};

TEST_F(Window, PlacesEveryControlInItsGroup)
{
    for (const PlaceCase &row : kPlaces) {
        const QWidget *widget = child(row.name);
        ASSERT_NE(widget, nullptr);
        if (row.group != nullptr) {
            EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.group))
                << row.name;
        }
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
    }
}

struct LabelCase {
    const char *label;
    const char *field;
};

const LabelCase kLabels[] = {
    {"Label2", "Edit2"},   {"Label3", "Edit3"},   {"Label4", "Edit4"},   {"Label5", "Edit5"},
    {"Label6", "Edit6"},   {"Label7", "Edit7"},   {"Label8", "Edit8"},   {"Label9", "Edit9"},
    {"Label10", "Edit10"}, {"Label11", "Edit11"}, {"Label12", "Edit12"}, {"Label13", "Edit13"},
    {"Label14", "Edit14"}, {"Label15", "Edit15"}, {"Label16", "Edit16"}, {"Label17", "Edit17"},
    {"Label18", "Edit18"}, {"Label19", "Edit20"},
};

TEST_F(Window, LabelsStandAboveTheirFieldsExceptThePort)
{
    for (const LabelCase &row : kLabels) {
        const QWidget *label = child(row.label);
        const QWidget *field = child(row.field);
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->parentWidget(), field->parentWidget()) << row.label;
        EXPECT_EQ(label->pos(), field->pos() - QPoint(0, 16)) << row.label;
        EXPECT_EQ(label->height(), 13) << row.label;
    }
    const QWidget *port = child("Label1");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->pos(), QPoint(152, 32));
}

TEST_F(Window, GroupsAreBoldThroughoutAndGroupTwoIsBlack)
{
    for (const char *name :
         {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6"}) {
        const auto *group = child<QGroupBox>(name);
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->font().bold()) << name;
        for (const QWidget *inside : group->findChildren<QWidget *>())
            EXPECT_TRUE(inside->font().bold()) << inside->objectName().toStdString();
    }
    const auto *group2 = child<QGroupBox>("GroupBox2");
    for (const QWidget *widget : group2->findChildren<QWidget *>()) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            EXPECT_EQ(widget->palette().color(role), QColor(Qt::black))
                << widget->objectName().toStdString();
    }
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
    EXPECT_TRUE(face == QStringLiteral("MS Sans Serif") || face == QStringLiteral("Liberation Sans"))
        << face.toStdString();
    const QStringList cut = fiscal::test::cutButtonCaptions(*form) +
                            fiscal::test::cutGroupTitles(*form) + fiscal::test::cutLabels(*form);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// ---- the indicator pictures ------------------------------------------------

struct PictureCase {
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
        const QImage picture = frame->pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(49, 31)) << row.name;
        EXPECT_EQ(frame->size(), QSize(49, 25)) << row.name;
        EXPECT_FALSE(frame->hasScaledContents()) << row.name;
        EXPECT_EQ(frame->alignment(), Qt::AlignLeft | Qt::AlignTop) << row.name;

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
    auto *off = child<QLabel>("Image2");
    ASSERT_NE(off, nullptr);
    const QImage picture = off->pixmap().toImage();
    const QImage drawn = off->grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(49, 25));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 49; ++x)
            ASSERT_EQ(drawn.pixelColor(x, y), picture.pixelColor(x, y)) << x << "," << y;
}

TEST_F(Window, ProgramIconIs32By32In16Colours)
{
    const QImage icon(QStringLiteral(":/cupomtef/cupomtef.xpm"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 2);
}

// ---- keyboard ---------------------------------------------------------------

TEST_F(Window, TabWalksTheGroupsInOrderAndStartsAtIniciaDll)
{
    showAndActivate();
    const char *order[] = {
        "Button1", "Edit1",  "Button2", "Edit2",   "Edit3",   "Edit4",   "Button3", "Edit5",
        "Edit6",   "Edit7",  "Edit8",   "Edit9",   "Edit10",  "Button4", "Edit11",  "Edit12",
        "Edit13",  "Button5", "Edit14", "Edit15",  "Button6", "Button7", "Edit16",  "Button8",
        "Edit17",  "Edit18", "Edit20",  "Button9", "Button10", "Button1",
    };
    for (const char *expected : order) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(expected));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(Window, NoButtonIsDefaultSoEnterAndEscInAFieldRunNothing)
{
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
    EXPECT_TRUE(driver.log().empty()) << ::testing::PrintToString(driver.log());
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(Window, SpaceOnTheFocusedButtonRunsItsStep)
{
    showAndActivate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(driver.log(), (Log{R"(IniciaDriver("COM1"))"}));
}

// ---- each button runs its one step ----------------------------------------

struct ButtonCase {
    const char *name;
    const char *button;
    Log commands;
};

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
    BoxCatcher catcher;
    click(GetParam().button);
    EXPECT_EQ(commands(), GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(Window, EachButton, ::testing::ValuesIn(kButtons),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- connection indicator and messages ------------------------------------

struct IndicatorCase {
    const char *name;
    std::vector<std::int32_t> connectResults;
    std::vector<const char *> clicks;
    QStringList messages;
    bool onShown;
};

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
    driver.connectResults = {-1};
    BoxCatcher catcher(GetParam().closeWith);
    click("Button1");
    ASSERT_EQ(catcher.boxes().size(), 1);
    const auto &box = catcher.boxes().front();
    EXPECT_EQ(box.text, QStringLiteral("não foi possivel conectar"));
    EXPECT_EQ(box.title, QStringLiteral("Cupomtef"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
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
    QLineEdit *port = child<QLineEdit>("Edit1");
    QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(port, Qt::Key_Delete);
    ASSERT_TRUE(port->text().isEmpty());
    click("Button1");
    EXPECT_EQ(driver.log(), (Log{"IniciaDriver(null)"}));
}

TEST_F(Window, BothCloseButtonsReadGroupFiveFields)
{
    child<QLineEdit>("Edit14")->clear();
    QTest::keyClicks(child<QLineEdit>("Edit14"), QStringLiteral("Maria"));
    child<QLineEdit>("Edit15")->clear();
    const Log expected = {
        "LimpaParams(0)",
        R"(AdicionaParam(0, "Operador", "Maria", 7))",
        R"(AdicionaParam(0, "TextoPromocional", null, 7))",
        R"(ExecutaComando(0, "EncerraDocumento"))",
    };
    click("Button6");
    EXPECT_EQ(driver.log(), expected);
    click("Button10");
    EXPECT_EQ(Log(driver.log().begin() + 4, driver.log().end()), expected);
}

// Key presses carrying any character, which QTest::keyClicks limits to ASCII.
void typeText(QWidget *widget, const QString &text)
{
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
    EXPECT_TRUE(logHas("AdicionaParam(0, \"NomeConsumidor\", \"" + std::string(GetParam().sent) +
                       "\", 7)"))
        << ::testing::PrintToString(driver.log());
}

INSTANTIATE_TEST_SUITE_P(Window, TypedText, ::testing::ValuesIn(kTyped),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- faults ---------------------------------------------------------------

struct FaultCase {
    const char *name;
    const char *button;
    const char *faultAt;
};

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
    EXPECT_FALSE(child("Image1")->isHidden());
    EXPECT_TRUE(child("Image2")->isHidden());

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

    const QRect group6 = child("GroupBox6")->geometry();
    const QRect edit7 = child("Edit7")->geometry();
    form->resize(400, 200);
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
