#include "princdesign.h"

namespace kesta {
namespace {

using design::Kind;
using Control = design::Control<TForm1Handlers>;
using H = TForm1Handlers;

constexpr const char *kFace = "MS Sans Serif";
constexpr int kHeight = -11;  // 8 pt at 96 dots per inch

// Every button is 89 x 25; null click: the button runs nothing.
constexpr Control button(const char *name, int x, int y, const char *caption,
                         void (H::*click)(), int focus)
{
    return {{name, Kind::Button, nullptr, {x, y, 89, 25}, caption, focus}, click};
}

constexpr const char *const kPorts[] = {"COM1", "COM2"};

// The port selector: a drop-down list without an edit field, bold, on silver.
constexpr Control portSelector()
{
    Control c{{"ComboBox1", Kind::ComboBox, nullptr, {145, 233, 145, 22}}};
    c.focus = 22;
    c.font = design::Font{kFace, kHeight, true};
    c.background = 0xC0C0C0;
    c.items = kPorts;
    c.itemHeight = 16;
    return c;
}

// Row by row, as the panel shows them; the last row's second and third
// buttons sit one pixel off the grid, as designed. The focus order is the
// designed one, not the grid's.
constexpr Control kControls[] = {
    button("Button1", 21, 9, "Inicializa DLL", &H::Button1Click, 0),
    button("Button2", 111, 9, "Finaliza DLL", &H::Button2Click, 1),
    button("Button9", 201, 9, "Imp. Cabeçalho", &H::Button9Click, 8),
    button("Button12", 21, 34, "Redução Z", &H::Button12Click, 11),
    button("Button3", 111, 34, "Leitura X", &H::Button3Click, 2),
    button("Button8", 201, 34, "Venda item", &H::Button8Click, 7),
    button("Button13", 21, 59, "Abre Gaveta", &H::Button13Click, 12),
    button("Button4", 111, 59, "Mem. Fiscal", nullptr, 3),
    button("Button7", 201, 59, "Pagamento", &H::Button7Click, 6),
    button("Button14", 21, 84, "Estado Imp.", &H::Button14Click, 13),
    button("Button5", 111, 84, "Finaliza Rel.", &H::Button5Click, 4),
    button("Button6", 201, 84, "Finaliza Cupom", &H::Button6Click, 5),
    button("Button15", 21, 109, "Lê Sensor", &H::Button15Click, 14),
    button("Button11", 111, 109, "Cancela Anterior", &H::Button11Click, 10),
    button("Button10", 201, 109, "Carga Alíquota", &H::Button10Click, 9),
    button("Button16", 21, 134, "Cancela Item", &H::Button16Click, 15),
    button("Button22", 111, 134, "Desconto Cupom", &H::Button22Click, 19),
    button("Button18", 201, 134, "Acréscimo Cupom", &H::Button18Click, 16),
    button("Button21", 21, 159, "Desconto Item", &H::Button21Click, 18),
    button("Button19", 111, 159, "Cancela Cupom", &H::Button19Click, 17),
    button("Button17", 201, 159, "Carga Forma Pgto", &H::Button17Click, 20),
    button("Button20", 21, 184, "Número Cupom", &H::Button20Click, 21),
    button("Button23", 112, 184, "Avança Linhas", &H::Button23Click, 23),
    button("Button24", 200, 184, "Emite Vinculado", &H::Button24Click, 24),
    portSelector(),
};

}  // namespace

constexpr design::Design<TForm1Handlers> princDesign = {
    .window =
        {
            .className = "TForm1",
            .caption = "Kesta-4QMW",
            .outer = {318, 292},
            .place = std::nullopt,  // centred on the screen
            // Only the system menu and the close box; the border stays resizable.
            .minimizeBox = false,
            .maximizeBox = false,
            .background = design::SystemColour::ButtonFace,
            .font = {kFace, kHeight, false},
            // The client area the controls were laid out in.
            .content = {310, 258},
        },
    .controls = kControls,
};

}  // namespace kesta
