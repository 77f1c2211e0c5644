/*
 * Builds a window of fixed pixel positions and connects its buttons to the steps of a Walkthrough.
 * The constructor runs the group builders, which create the controls through addControls and
 * record them in m_fields, for lookup by name, and in m_focusOrder, for the tab chain. A click
 * runs one step of m_steps, which comes back through the WalkthroughView methods to read fields,
 * show messages and switch the indicator. Text leaves the fields in the ANSI code page, while
 * messages arrive as UTF-8.
 */
#include "Unit1.h"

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

#include <stdexcept>

#include "ansitext.h"
#include "boxes.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initCupomtefResources()
{
    Q_INIT_RESOURCE(cupomtef);
}

namespace {

constexpr int kFieldHeight = 21;
constexpr int kLabelHeight = 13;
constexpr int kButtonHeight = 25;
constexpr int kLabelAbove = 16;
constexpr QSize kPictureFrame(49, 25);

// The groups' extent plus the margin they keep at the top left: below this
// the scroll bars appear, and nothing ever moves or stretches.
constexpr QSize kContentSize(825, 337);

// The literals hold accented letters as UTF-8, so captions and names are decoded here in one way.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

// m_steps receives this window as its view before m_fields exists, so no step may read a field
// until the constructor has built the groups.
TForm1::TForm1(DriverQ7 &driver, QWidget *parent) : QWidget(parent), m_steps(driver, *this)
{
    // Must run before the first ":/cupomtef/" path is opened: the icon below and the pictures in
    // buildGroupBox1.
    initCupomtefResources();
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(text("Emitindo o Cupom Fiscal com Comprovante TEF"));
    setWindowIcon(QIcon(QStringLiteral(":/cupomtef/cupomtef.xpm")));

    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the text in proportion to the pixel layout at other
    // screen resolutions.
    designFont.setPixelSize(11);
    setFont(designFont);
    QPalette background = palette();
    // Only the Window role changes. The children inherit it, and content paints itself with it
    // because it fills its own background.
    background.setColor(QPalette::Window, background.color(QPalette::Midlight));
    setPalette(background);

    auto *content = new QWidget;
    // The right-hand groups end at 416 + 401 = 817 and the lowest at 208 + 121 = 329; 8 more each
    // way gives 825 by 337.
    content->setFixedSize(kContentSize);
    content->setAutoFillBackground(true);
    buildGroupBox1(content);
    buildGroupBox2(content);
    buildGroupBox3(content);
    buildGroupBox4(content);
    buildGroupBox5(content);
    buildGroupBox6(content);

    auto *scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the tab chain.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership of content and, not being set as resizable, leaves its size
    // alone.
    scrollArea->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    // Qt links only widgets of the same window, so this waits until content hangs in the layout.
    // The list has 29 controls and gives 28 links, each control to the one after it.
    for (std::size_t i = 1; i < m_focusOrder.size(); ++i)
        setTabOrder(m_focusOrder[i - 1], m_focusOrder[i]);
    m_focusOrder.front()->setFocus();

    // Designed at this place, not centred.
    move(149, 171);
    // Larger than the contents by 8 and 37 pixels, so the window opens without scroll bars.
    resize(833, 374);
}

// Positions are relative to the group, and the order of the entries is the tab order, here and in
// the other builders. Edit1 places its own label to the left at (152, 32); the usual rule would
// put it above, at (192, 16).
QGroupBox *TForm1::buildGroupBox1(QWidget *content)
{
    QGroupBox *group = addGroup(content, "GroupBox1", {8, 8, 401, 65}, "1 - Comunicação");
    addControls(group, {
        Button{"Button1", 8, 24, 75, "Inicia DLL", &TForm1::Button1Click},
        Field{"Edit1", 192, 32, 41, "Label1", "Porta:", "COM1", QPoint(152, 32)},
        Button{"Button2", 256, 24, 75, "Finaliza DLL", &TForm1::Button2Click},
    });
    // OFF beside "Inicia DLL", ON beside "Finaliza DLL".
    m_image2 = addPicture(group, "Image2", {88, 24}, ":/cupomtef/off.bmp");
    m_image1 = addPicture(group, "Image1", {336, 24}, ":/cupomtef/on.bmp");
    // The indicator starts as OFF. Hiding explicitly keeps the picture hidden when the window is
    // shown later.
    m_image1->hide();
    return group;
}

QGroupBox *TForm1::buildGroupBox2(QWidget *content)
{
    QGroupBox *group = addGroup(content, "GroupBox2", {8, 80, 401, 121}, "2 - Abre o Cupom");
    QPalette black = group->palette();
    // Labels, input fields and buttons take their text colour from different roles, so all three
    // are set. The other roles still come from the window.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        black.setColor(role, Qt::black);
    group->setPalette(black);
    addControls(group, {
        Field{"Edit2", 8, 40, 193, "Label2", "Nome / Razão Social:", "Teste de venda com TEF"},
        Field{"Edit3", 208, 40, 169, "Label3", "Endereço:", "Teste"},
        Field{"Edit4", 8, 88, 177, "Label4", "CPF / CNPJ:", "99.999.999/9999-99"},
        Button{"Button3", 288, 88, 89, "Abre Cupom", &TForm1::Button3Click},
    });
    return group;
}

QGroupBox *TForm1::buildGroupBox3(QWidget *content)
{
    // The amounts are plain text with a decimal comma, such as "0,05"; the window neither parses
    // nor checks them.
    QGroupBox *group = addGroup(content, "GroupBox3", {8, 208, 401, 121}, "3 -Vende Item");
    addControls(group, {
        Field{"Edit5", 8, 40, 65, "Label5", "Alíquota:", "00"},
        Field{"Edit6", 88, 40, 121, "Label6", "Código do Produto:", "001"},
        Field{"Edit7", 216, 40, 169, "Label7", "Descrição do Produto:", "Produto Teste"},
        Field{"Edit8", 8, 88, 65, "Label8", "Valor R$:", "0,05"},
        Field{"Edit9", 88, 88, 73, "Label9", "Quantidade:", "01"},
        Field{"Edit10", 168, 88, 65, "Label10", "Unidade:", "UN"},
        Button{"Button4", 288, 88, 89, "Vende Item", &TForm1::Button4Click},
    });
    return group;
}

QGroupBox *TForm1::buildGroupBox4(QWidget *content)
{
    QGroupBox *group = addGroup(content, "GroupBox4", {416, 8, 401, 65}, "4 -Paga Itens:");
    addControls(group, {
        Field{"Edit11", 8, 32, 49, "Label11", "Cod.:", "01"},
        Field{"Edit12", 64, 32, 97, "Label12", "Nome:", "CARTAO"},
        Field{"Edit13", 168, 32, 73, "Label13", "Valor:", "0,05"},
        Button{"Button5", 288, 32, 89, "Paga Itens", &TForm1::Button5Click},
    });
    return group;
}

QGroupBox *TForm1::buildGroupBox5(QWidget *content)
{
    QGroupBox *group = addGroup(content, "GroupBox5", {416, 80, 401, 121}, "5 - Fecha Cupom");
    // Button7 is listed before Edit16, so Tab reaches the button first, although the field stands
    // to its left.
    addControls(group, {
        Field{"Edit14", 8, 40, 73, "Label14", "Operador:", "Teste"},
        Field{"Edit15", 88, 40, 153, "Label15", "Texto Promocional:", "Teste venda TEF"},
        Button{"Button6", 280, 40, 97, "Fecha Cupom", &TForm1::Button6Click},
        Button{"Button7", 280, 88, 97, "Avança Linhas", &TForm1::Button7Click},
        Field{"Edit16", 8, 88, 113, "Label16", "Avançar linhas:", "200"},
    });
    return group;
}

QGroupBox *TForm1::buildGroupBox6(QWidget *content)
{
    QGroupBox *group =
        addGroup(content, "GroupBox6", {416, 208, 401, 121}, "6 - Emite Comprovante TEF");
    // The three fields start empty, so fieldText gives nullopt for them until something is typed.
    // Edit20 goes with Label19; there is no Edit19. Button10 shares its caption with Button6 but
    // closes the card receipt, not the coupon.
    addControls(group, {
        Button{"Button8", 288, 24, 105, "Abre", &TForm1::Button8Click},
        Field{"Edit17", 8, 40, 121, "Label17", "COO", ""},
        Field{"Edit18", 8, 88, 121, "Label18", "Parcelas", ""},
        Field{"Edit20", 144, 40, 121, "Label19", "Valor R$", ""},
        Button{"Button9", 288, 56, 105, "Imprime Linhas", &TForm1::Button9Click},
        Button{"Button10", 288, 88, 105, "Fecha Cupom", &TForm1::Button10Click},
    });
    return group;
}

QGroupBox *TForm1::addGroup(QWidget *content, const char *name, const QRect &geometry,
                            const char *title)
{
    // The parent owns the group, as each group owns its controls, so nothing here is deleted by
    // hand.
    auto *group = new QGroupBox(text(title), content);
    group->setObjectName(text(name));
    group->setGeometry(geometry);
    // Everything inside takes the group's bold font.
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    return group;
}

void TForm1::addControls(QGroupBox *group, std::initializer_list<Control> controls)
{
    // Anything that is not a Field is taken as a Button; a third kind of Control would make
    // std::get throw.
    for (const Control &control : controls) {
        if (const Field *field = std::get_if<Field>(&control))
            addField(group, *field);
        else
            addButton(group, std::get<Button>(control));
    }
}

void TForm1::addField(QGroupBox *group, const Field &field)
{
    // The label first, so where a long label runs into its field the field
    // is drawn over it.
    auto *label = new QLabel(text(field.label), group);
    label->setObjectName(text(field.labelName));
    // By default a field at y 40 has its label at 24, which ends at 37 and leaves 3 pixels between
    // them.
    const QPoint labelAt = field.labelAt.value_or(QPoint(field.x, field.y - kLabelAbove));
    // The width follows the text, so a long label is not cut at the width of its field.
    label->setGeometry(QRect(labelAt, QSize(label->sizeHint().width(), kLabelHeight)));

    auto *edit = new QLineEdit(text(field.startText), group);
    edit->setObjectName(text(field.name));
    edit->setGeometry(field.x, field.y, field.width, kFieldHeight);
    // The name is the key the steps use in fieldText. It must be unique, since emplace keeps the
    // first entry and ignores a second.
    m_fields.emplace(field.name, edit);
    m_focusOrder.push_back(edit);
}

void TForm1::addButton(QGroupBox *group, const Button &button)
{
    auto *push = new QPushButton(text(button.caption), group);
    push->setObjectName(text(button.name));
    push->setGeometry(button.x, button.y, button.width, kButtonHeight);
    // No button is the default one: Enter in a field runs nothing.
    push->setAutoDefault(false);
    push->setDefault(false);
    // The member pointer from the group's table becomes the slot, with this window as the
    // receiver.
    connect(push, &QPushButton::clicked, this, button.click);
    m_focusOrder.push_back(push);
}

// Pictures stay out of m_focusOrder, so Tab passes over them.
QLabel *TForm1::addPicture(QGroupBox *group, const char *name, const QPoint &at, const char *file)
{
    auto *picture = new QLabel(group);
    picture->setObjectName(text(name));
    // Unscaled from the top left: the frame cuts the picture's bottom rows off.
    picture->setPixmap(QPixmap(text(file)));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(QRect(at, kPictureFrame));
    return picture;
}

// An empty field is a normal answer, nullopt, while an unknown name is a programming error and
// throws. Spaces count as text. The map's std::less<> allows the search by string_view without
// building a string first.
std::optional<std::string> TForm1::fieldText(std::string_view field) const
{
    const auto found = m_fields.find(field);
    if (found == m_fields.end())
        throw std::invalid_argument("no input field " + std::string(field));
    const QString current = found->second->text();
    if (current.isEmpty())
        return std::nullopt;
    return fiscal::toAnsi(current);
}

void TForm1::showMessage(std::string_view message)
{
    // The length is passed along because a string_view need not end in a null. The qualified name
    // is needed, as the member hides the free function.
    fiscal::showMessage(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

void TForm1::switchIndicatorOn()
{
    m_image2->hide();
    m_image1->show();
}

void TForm1::switchIndicatorOff()
{
    m_image1->hide();
    m_image2->show();
}

// Each handler passes its step to fiscal::reportingFaults instead of calling it directly: steps
// can throw, as fieldText does for an unknown name, and Qt does not support exceptions leaving a
// slot.
void TForm1::Button1Click() { fiscal::reportingFaults([this] { m_steps.connect(); }); }
void TForm1::Button2Click() { fiscal::reportingFaults([this] { m_steps.close(); }); }
void TForm1::Button3Click() { fiscal::reportingFaults([this] { m_steps.openCoupon(); }); }
void TForm1::Button4Click() { fiscal::reportingFaults([this] { m_steps.sellItem(); }); }
void TForm1::Button5Click() { fiscal::reportingFaults([this] { m_steps.pay(); }); }
void TForm1::Button6Click() { fiscal::reportingFaults([this] { m_steps.closeCoupon(); }); }
void TForm1::Button7Click() { fiscal::reportingFaults([this] { m_steps.feedPaper(); }); }
void TForm1::Button8Click() { fiscal::reportingFaults([this] { m_steps.openCardReceipt(); }); }
void TForm1::Button9Click() { fiscal::reportingFaults([this] { m_steps.printReceiptLines(); }); }
void TForm1::Button10Click() { fiscal::reportingFaults([this] { m_steps.closeCardReceipt(); }); }
