/*
 * Describes the TForm1 window as constant data: a table of controls and the window's own frame,
 * font and size. Small constexpr helpers fill in what each kind of control has in common, so a
 * table row gives only the name, parent, place, text and, where it applies, the handler and focus
 * number. A child names its group by text and is placed relative to that group, not to the window.
 * The names also serve as keys, because the walkthrough steps read their fields by names such as
 * "Edit5"; renaming a control here means changing the parameter tables there too.
 */
#include "unit1design.h"

namespace cupomtef {
namespace {

using design::Colour;
using design::Kind;
using design::Rect;
using Control = design::Control<TForm1Handlers>;
using H = TForm1Handlers;

// The window and the groups share this face and height; only the bold flag differs between them.
constexpr const char *kFace = "MS Sans Serif";
// 8 * 96 / 72 is 10.67, rounded to 11. The minus sign follows the Win32 font convention, where a
// negative height measures the characters rather than the whole line cell.
constexpr int kHeight = -11;  // 8 pt at 96 dots per inch

constexpr Colour kBlack = 0x000000;

// Each group sets the bold face for everything inside it.
constexpr Control group(const char *name, Rect place, const char *caption)
{
    // The null parent puts the group directly on the window, so its place is in window
    // coordinates. Edit11 at 8, 32 inside GroupBox4 at 416, 8 therefore lies 424, 40 from the
    // window's origin.
    Control c{{name, Kind::GroupBox, nullptr, place, caption}};
    c.font = design::Font{kFace, kHeight, true};
    return c;
}

// Differs from group() only in stating the caption colour outright, where group() leaves
// textColour at its default.
constexpr Control blackGroup(const char *name, Rect place, const char *caption)
{
    Control c = group(name, place, caption);
    c.textColour = kBlack;
    return c;
}

// Buttons are 25 pixels high.
constexpr Control button(const char *name, const char *parent, int x, int y, int width,
                         const char *caption, void (H::*click)(), int focus)
{
    // The handler stands outside the inner braces because it belongs to the typed Control, while
    // the rest fills the part that knows nothing of the handler class.
    return {{name, Kind::Button, parent, {x, y, width, 25}, caption, focus}, click};
}

// Fields are 21 pixels high.
constexpr Control edit(const char *name, const char *parent, int x, int y, int width,
                       const char *startText, int focus)
{
    // The start text takes the slot that holds the caption in other kinds. No click handler is
    // given, so that member keeps its default.
    return {{name, Kind::Edit, parent, {x, y, width, 21}, startText, focus}};
}

// Labels are 13 pixels high and as wide as their caption.
constexpr Control label(const char *name, const char *parent, int x, int y, const char *caption)
{
    // The zero width is only a placeholder, as autoSize leaves the width to the caption. Labels
    // also pass no focus number, so the numbers 0 to 28 run through buttons and fields alone.
    Control c{{name, Kind::Label, parent, {x, y, 0, 13}, caption}};
    c.autoSize = true;
    return c;
}

// The indicator pictures: 49 x 31 bitmaps in 49 x 25 frames.
constexpr Control picture(const char *name, const char *parent, int x, int y,
                          const char *picture, bool visible)
{
    // The caption slot carries the picture's name here, "on" or "off". Both pictures exist from
    // the start, "off" visible and "on" hidden, which matches a driver not yet started.
    Control c{{name, Kind::Picture, parent, {x, y, 49, 25}, picture}};
    c.visible = visible;
    return c;
}

// In creation order: each group, then what it holds. A label comes before its
// field, so where a long label runs into the field the field is drawn over it.
// Labels stand 16 pixels above their fields, except "Porta:" to the left of
// its field. Focus runs through the groups in their numbered order.
constexpr Control kControls[] = {
    group("GroupBox1", {8, 8, 401, 65}, "1 - Comunicação"),
    button("Button1", "GroupBox1", 8, 24, 75, "Inicia DLL", &H::Button1Click, 0),
    picture("Image2", "GroupBox1", 88, 24, "off", true),
    label("Label1", "GroupBox1", 152, 32, "Porta:"),
    edit("Edit1", "GroupBox1", 192, 32, 41, "COM1", 1),
    button("Button2", "GroupBox1", 256, 24, 75, "Finaliza DLL", &H::Button2Click, 2),
    picture("Image1", "GroupBox1", 336, 24, "on", false),

    blackGroup("GroupBox2", {8, 80, 401, 121}, "2 - Abre o Cupom"),
    label("Label2", "GroupBox2", 8, 24, "Nome / Razão Social:"),
    edit("Edit2", "GroupBox2", 8, 40, 193, "Teste de venda com TEF", 3),
    label("Label3", "GroupBox2", 208, 24, "Endereço:"),
    edit("Edit3", "GroupBox2", 208, 40, 169, "Teste", 4),
    label("Label4", "GroupBox2", 8, 72, "CPF / CNPJ:"),
    edit("Edit4", "GroupBox2", 8, 88, 177, "99.999.999/9999-99", 5),
    button("Button3", "GroupBox2", 288, 88, 89, "Abre Cupom", &H::Button3Click, 6),

    group("GroupBox3", {8, 208, 401, 121}, "3 -Vende Item"),
    label("Label5", "GroupBox3", 8, 24, "Alíquota:"),
    edit("Edit5", "GroupBox3", 8, 40, 65, "00", 7),
    label("Label6", "GroupBox3", 88, 24, "Código do Produto:"),
    edit("Edit6", "GroupBox3", 88, 40, 121, "001", 8),
    label("Label7", "GroupBox3", 216, 24, "Descrição do Produto:"),
    edit("Edit7", "GroupBox3", 216, 40, 169, "Produto Teste", 9),
    label("Label8", "GroupBox3", 8, 72, "Valor R$:"),
    edit("Edit8", "GroupBox3", 8, 88, 65, "0,05", 10),
    label("Label9", "GroupBox3", 88, 72, "Quantidade:"),
    edit("Edit9", "GroupBox3", 88, 88, 73, "01", 11),
    label("Label10", "GroupBox3", 168, 72, "Unidade:"),
    edit("Edit10", "GroupBox3", 168, 88, 65, "UN", 12),
    button("Button4", "GroupBox3", 288, 88, 89, "Vende Item", &H::Button4Click, 13),

    group("GroupBox4", {416, 8, 401, 65}, "4 -Paga Itens:"),
    label("Label11", "GroupBox4", 8, 16, "Cod.:"),
    edit("Edit11", "GroupBox4", 8, 32, 49, "01", 14),
    label("Label12", "GroupBox4", 64, 16, "Nome:"),
    edit("Edit12", "GroupBox4", 64, 32, 97, "CARTAO", 15),
    label("Label13", "GroupBox4", 168, 16, "Valor:"),
    edit("Edit13", "GroupBox4", 168, 32, 73, "0,05", 16),
    button("Button5", "GroupBox4", 288, 32, 89, "Paga Itens", &H::Button5Click, 17),

    group("GroupBox5", {416, 80, 401, 121}, "5 - Fecha Cupom"),
    label("Label14", "GroupBox5", 8, 24, "Operador:"),
    edit("Edit14", "GroupBox5", 8, 40, 73, "Teste", 18),
    label("Label15", "GroupBox5", 88, 24, "Texto Promocional:"),
    edit("Edit15", "GroupBox5", 88, 40, 153, "Teste venda TEF", 19),
    button("Button6", "GroupBox5", 280, 40, 97, "Fecha Cupom", &H::Button6Click, 20),
    button("Button7", "GroupBox5", 280, 88, 97, "Avança Linhas", &H::Button7Click, 21),
    label("Label16", "GroupBox5", 8, 72, "Avançar linhas:"),
    edit("Edit16", "GroupBox5", 8, 88, 113, "200", 22),

    group("GroupBox6", {416, 208, 401, 121}, "6 - Emite Comprovante TEF"),
    button("Button8", "GroupBox6", 288, 24, 105, "Abre", &H::Button8Click, 23),
    label("Label17", "GroupBox6", 8, 24, "COO"),
    edit("Edit17", "GroupBox6", 8, 40, 121, "", 24),
    label("Label18", "GroupBox6", 8, 72, "Parcelas"),
    edit("Edit18", "GroupBox6", 8, 88, 121, "", 25),
    label("Label19", "GroupBox6", 144, 24, "Valor R$"),
    edit("Edit20", "GroupBox6", 144, 40, 121, "", 26),
    button("Button9", "GroupBox6", 288, 56, 105, "Imprime Linhas", &H::Button9Click, 27),
    button("Button10", "GroupBox6", 288, 88, 105, "Fecha Cupom", &H::Button10Click, 28),
};

}  // namespace

// A constexpr object would normally be private to this source; the extern declaration in the
// included header is what lets the window layers link to it. The content size follows from the
// groups: 416 + 401 + 8 = 825 across and 208 + 121 + 8 = 337 down. Moving or enlarging an
// outermost group means working both out again.
constexpr design::Design<TForm1Handlers> unit1Design = {
    .window =
        {
            .className = "TForm1",
            .caption = "Emitindo o Cupom Fiscal com Comprovante TEF",
            .outer = {833, 374},
            .place = design::Point{149, 171},  // as designed, not centred
            .minimizeBox = true,
            .maximizeBox = true,
            .background = design::SystemColour::ThreeDLight,
            .font = {kFace, kHeight, false},
            // The groups' extent plus the margin they keep at the top left.
            .content = {825, 337},
        },
    .controls = kControls,
};

}  // namespace cupomtef
