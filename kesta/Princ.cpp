/*
 * Builds the panel's window from two tables: kButtons places the buttons and names the member each
 * click runs, kFocusOrder gives the Tab order by object name. The constructor puts the panel in a
 * scroll area, then sets the focus order and the selected port, both of which need the controls
 * made first. A click goes through fiscal::reportingFaults() to one action of m_actions, which
 * calls the driver and shows its answers through showMessage() and showRegister() here.
 */
#include "Princ.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ansitext.h"
#include "boxes.h"

namespace {

struct ButtonPlace {
    const char *name;
    const char *caption;  // UTF-8
    int x;
    int y;
    void (TForm1::*click)();  // null: the button does nothing
};

// Row by row, as the panel shows them. The last row's second and third
// buttons sit one pixel off the grid, as designed.
const ButtonPlace kButtons[] = {
    {"Button1", "Inicializa DLL", 21, 9, &TForm1::Button1Click},
    {"Button2", "Finaliza DLL", 111, 9, &TForm1::Button2Click},
    {"Button9", "Imp. Cabeçalho", 201, 9, &TForm1::Button9Click},
    {"Button12", "Redução Z", 21, 34, &TForm1::Button12Click},
    {"Button3", "Leitura X", 111, 34, &TForm1::Button3Click},
    {"Button8", "Venda item", 201, 34, &TForm1::Button8Click},
    {"Button13", "Abre Gaveta", 21, 59, &TForm1::Button13Click},
    {"Button4", "Mem. Fiscal", 111, 59, nullptr},
    {"Button7", "Pagamento", 201, 59, &TForm1::Button7Click},
    {"Button14", "Estado Imp.", 21, 84, &TForm1::Button14Click},
    {"Button5", "Finaliza Rel.", 111, 84, &TForm1::Button5Click},
    {"Button6", "Finaliza Cupom", 201, 84, &TForm1::Button6Click},
    {"Button15", "Lê Sensor", 21, 109, &TForm1::Button15Click},
    {"Button11", "Cancela Anterior", 111, 109, &TForm1::Button11Click},
    {"Button10", "Carga Alíquota", 201, 109, &TForm1::Button10Click},
    {"Button16", "Cancela Item", 21, 134, &TForm1::Button16Click},
    {"Button22", "Desconto Cupom", 111, 134, &TForm1::Button22Click},
    {"Button18", "Acréscimo Cupom", 201, 134, &TForm1::Button18Click},
    {"Button21", "Desconto Item", 21, 159, &TForm1::Button21Click},
    {"Button19", "Cancela Cupom", 111, 159, &TForm1::Button19Click},
    {"Button17", "Carga Forma Pgto", 201, 159, &TForm1::Button17Click},
    {"Button20", "Número Cupom", 21, 184, &TForm1::Button20Click},
    {"Button23", "Avança Linhas", 112, 184, &TForm1::Button23Click},
    {"Button24", "Emite Vinculado", 200, 184, &TForm1::Button24Click},
};

const QSize kButtonSize(89, 25);

// The 24 buttons and the port selector, once each. The order is not that of the numbers: Button17
// and Button20 come after Button22. A name that no control carries would give setFocusOrder() a
// null widget.
const char *const kFocusOrder[] = {
    "Button1",  "Button2",  "Button3",  "Button4",  "Button5",   "Button6",  "Button7",
    "Button8",  "Button9",  "Button10", "Button11", "Button12",  "Button13", "Button14",
    "Button15", "Button16", "Button18", "Button19", "Button21",  "Button22", "Button17",
    "Button20", "ComboBox1", "Button23", "Button24",
};

// The designed outer size, and the client area the controls were laid out in.
const QSize kWindowSize(318, 292);
// Holds everything: the right column ends at 201 + 89 = 290, as the selector does at 145 + 145,
// and the selector's lower edge is at 233 + 22 = 255.
const QSize kPanelSize(310, 258);

// Where the designed face is missing, narrower faces come first so the
// captions still fit their 89-pixel buttons.
QFont panelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed")});
    // In pixels, not points, so that the text keeps to the pixel layout whatever the screen's DPI.
    font.setPixelSize(11);
    return font;
}

}  // namespace

// The hints after CustomizeWindowHint are the only ones the title bar gets, so there are no
// minimize or maximize buttons. m_actions keeps references to the driver and to this window: the
// driver must outlive the window.
TForm1::TForm1(kesta::DriverMarv3 &driver, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_actions(driver, *this)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Kesta-4QMW"));
    setFont(panelFont());
    QPalette colours = palette();
    // The panel is filled with the Window colour, which children inherit, so it takes the colour
    // of the buttons' faces.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    // Fixed-size contents: resizing never moves a control, and a smaller
    // window scrolls instead.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    scroll->setWidget(createPanel());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    resize(kWindowSize);

    setFocusOrder();
    FormCreate();
}

QWidget *TForm1::createPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFixedSize(kPanelSize);
    panel->setAutoFillBackground(true);
    createButtons(panel);
    createPortSelector(panel);
    return panel;
}

void TForm1::createButtons(QWidget *panel)
{
    for (const ButtonPlace &place : kButtons) {
        auto *button = new QPushButton(QString::fromUtf8(place.caption), panel);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGeometry(QRect(QPoint(place.x, place.y), kButtonSize));
        // Button4 has no member to run: it is left unconnected and can still be pressed.
        if (place.click != nullptr)
            connect(button, &QPushButton::clicked, this, place.click);
    }
}

void TForm1::createPortSelector(QWidget *panel)
{
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(145, 233, 145, 22);
    QFont bold = panelFont();
    bold.setBold(true);
    ComboBox1->setFont(bold);
    QPalette colours = ComboBox1->palette();
    const QColor silver(0xC0, 0xC0, 0xC0);
    colours.setColor(QPalette::Base, silver);
    colours.setColor(QPalette::Button, silver);
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::WindowText));
    ComboBox1->setPalette(colours);
    ComboBox1->addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
    // Makes each entry of the open list 16 pixels high; the hint's zero width asks for no width of
    // its own.
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->setItemData(i, QSize(0, 16), Qt::SizeHintRole);
}

void TForm1::setFocusOrder()
{
    QWidget *previous = nullptr;
    // setTabOrder() links one pair at a time, so the chain must be built from front to back:
    // Button1 to Button2, then Button2 to Button3.
    for (const char *name : kFocusOrder) {
        auto *next = findChild<QWidget *>(QString::fromLatin1(name));
        if (previous != nullptr)
            setTabOrder(previous, next);
        previous = next;
    }
    findChild<QWidget *>(QStringLiteral("Button1"))->setFocus();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred once, when it first opens, by its outer frame as the platform
    // reports it by then.
    if (m_placed)
        return;
    // Set before the screen is looked for, so without a primary screen the window stays where it
    // was put, and a later show never moves it.
    m_placed = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // move() places a window by its frame, so the frame's corner is what it needs: a 320 by
        // 300 frame in a 1920 by 1040 area at (0, 0) goes to (800, 370).
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::FormCreate()
{
    // Selects COM1. Choosing the other entry changes nothing for the driver: inicializaDll()
    // passes "COM1" itself.
    ComboBox1->setCurrentIndex(0);
}

void TForm1::showMessage(const std::string &text)
{
    fiscal::showMessage(QString::fromStdString(text));
}

void TForm1::showRegister(std::string_view text)
{
    // The bytes are Windows-1252, so they are converted with fromAnsi(), not read as UTF-8 as in
    // showMessage().
    fiscal::showMessage(fiscal::fromAnsi(text));
}

// A fiscal::DriverFault ends the action at the failing driver call and comes out of it. Qt does
// not support exceptions leaving a slot, so each handler runs its action inside reportingFaults(),
// and a new one must too.
void TForm1::Button1Click() { fiscal::reportingFaults([this] { m_actions.inicializaDll(); }); }
void TForm1::Button2Click() { fiscal::reportingFaults([this] { m_actions.finalizaDll(); }); }
// May send the command twice: an answer other than DLLMARV3_ACCEPTED gets a second call, and that
// second answer is the one shown.
void TForm1::Button3Click() { fiscal::reportingFaults([this] { m_actions.leituraX(); }); }
void TForm1::Button5Click() { fiscal::reportingFaults([this] { m_actions.finalizaRelatorio(); }); }
void TForm1::Button6Click() { fiscal::reportingFaults([this] { m_actions.finalizaCupom(); }); }
void TForm1::Button7Click() { fiscal::reportingFaults([this] { m_actions.pagamento(); }); }
void TForm1::Button8Click() { fiscal::reportingFaults([this] { m_actions.vendaItem(); }); }
void TForm1::Button9Click() { fiscal::reportingFaults([this] { m_actions.imprimeCabecalho(); }); }
void TForm1::Button10Click() { fiscal::reportingFaults([this] { m_actions.cargaAliquota(); }); }
void TForm1::Button11Click() { fiscal::reportingFaults([this] { m_actions.cancelaAnterior(); }); }
void TForm1::Button12Click() { fiscal::reportingFaults([this] { m_actions.reducaoZ(); }); }
void TForm1::Button13Click() { fiscal::reportingFaults([this] { m_actions.abreGaveta(); }); }
void TForm1::Button14Click() { fiscal::reportingFaults([this] { m_actions.estadoImpressora(); }); }
void TForm1::Button15Click() { fiscal::reportingFaults([this] { m_actions.leSensor(); }); }
void TForm1::Button16Click() { fiscal::reportingFaults([this] { m_actions.cancelaItem(); }); }
// Five driver calls, each with its own box, one after another; a fault leaves the remaining forms
// unsent.
void TForm1::Button17Click() { fiscal::reportingFaults([this] { m_actions.cargaFormaPagamento(); }); }
void TForm1::Button18Click() { fiscal::reportingFaults([this] { m_actions.acrescimoCupom(); }); }
void TForm1::Button19Click() { fiscal::reportingFaults([this] { m_actions.cancelaCupom(); }); }
void TForm1::Button20Click() { fiscal::reportingFaults([this] { m_actions.numeroCupom(); }); }
void TForm1::Button21Click() { fiscal::reportingFaults([this] { m_actions.descontoItem(); }); }
void TForm1::Button22Click() { fiscal::reportingFaults([this] { m_actions.descontoCupom(); }); }
void TForm1::Button23Click() { fiscal::reportingFaults([this] { m_actions.avancaLinhas(); }); }
void TForm1::Button24Click() { fiscal::reportingFaults([this] { m_actions.emiteVinculado(); }); }
