// The test panel's design data against the designed panel: every control's
// name, kind, place, caption, handler and focus position, the port selector
// and the window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "princdesign.h"

namespace design {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in Rect's own
// namespace. Without it a failed place comparison would print raw bytes, while Button1's place now
// prints as "(21, 9) 89 x 25".
void PrintTo(const Rect &r, std::ostream *out)
{
    *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

}  // namespace design

namespace {

using design::Kind;
using design::Rect;
using H = TForm1Handlers;

const auto &kDesign = kesta::princDesign;

// A string_view must not be built from a null pointer, so null becomes the empty view here. A
// missing caption and an empty one therefore compare equal.
std::string_view orEmpty(const char *text)
{
    return text == nullptr ? std::string_view() : std::string_view(text);
}

TEST(PrincDesign, WindowIsTheDesignedOne)
{
    const design::Window &w = kDesign.window;
    EXPECT_STREQ(w.className, "TForm1");
    EXPECT_STREQ(w.caption, "Kesta-4QMW");
    EXPECT_EQ(w.outer.width, 318);
    EXPECT_EQ(w.outer.height, 292);
    EXPECT_FALSE(w.place.has_value());  // centred
    EXPECT_FALSE(w.minimizeBox);
    EXPECT_FALSE(w.maximizeBox);
    EXPECT_EQ(w.background, design::SystemColour::ButtonFace);
    EXPECT_STREQ(w.font.face, "MS Sans Serif");
    // By the Windows font convention a negative height asks for a character height rather than a
    // cell height. The window test finds this font at 11 pixels.
    EXPECT_EQ(w.font.height, -11);
    EXPECT_FALSE(w.font.bold);
}

// One expected control. The rows must stand in the same order as the design's controls, because
// the test pairs the two lists by index.
struct Row {
    const char *name;
    Kind kind;
    Rect place;
    const char *caption;
    // Null where the control runs no handler: Button4 and ComboBox1.
    void (H::*click)();
    // The position in the tab order, counted from 0. It is independent of the row order: Button9
    // stands third in the table but takes position 8.
    int focus;
};

// Row by row as the panel shows them, then the port selector.
const Row kRows[] = {
    {"Button1", Kind::Button, {21, 9, 89, 25}, "Inicializa DLL", &H::Button1Click, 0},
    {"Button2", Kind::Button, {111, 9, 89, 25}, "Finaliza DLL", &H::Button2Click, 1},
    {"Button9", Kind::Button, {201, 9, 89, 25}, "Imp. Cabeçalho", &H::Button9Click, 8},
    {"Button12", Kind::Button, {21, 34, 89, 25}, "Redução Z", &H::Button12Click, 11},
    {"Button3", Kind::Button, {111, 34, 89, 25}, "Leitura X", &H::Button3Click, 2},
    {"Button8", Kind::Button, {201, 34, 89, 25}, "Venda item", &H::Button8Click, 7},
    {"Button13", Kind::Button, {21, 59, 89, 25}, "Abre Gaveta", &H::Button13Click, 12},
    {"Button4", Kind::Button, {111, 59, 89, 25}, "Mem. Fiscal", nullptr, 3},
    {"Button7", Kind::Button, {201, 59, 89, 25}, "Pagamento", &H::Button7Click, 6},
    {"Button14", Kind::Button, {21, 84, 89, 25}, "Estado Imp.", &H::Button14Click, 13},
    {"Button5", Kind::Button, {111, 84, 89, 25}, "Finaliza Rel.", &H::Button5Click, 4},
    {"Button6", Kind::Button, {201, 84, 89, 25}, "Finaliza Cupom", &H::Button6Click, 5},
    {"Button15", Kind::Button, {21, 109, 89, 25}, "Lê Sensor", &H::Button15Click, 14},
    {"Button11", Kind::Button, {111, 109, 89, 25}, "Cancela Anterior", &H::Button11Click, 10},
    {"Button10", Kind::Button, {201, 109, 89, 25}, "Carga Alíquota", &H::Button10Click, 9},
    {"Button16", Kind::Button, {21, 134, 89, 25}, "Cancela Item", &H::Button16Click, 15},
    {"Button22", Kind::Button, {111, 134, 89, 25}, "Desconto Cupom", &H::Button22Click, 19},
    {"Button18", Kind::Button, {201, 134, 89, 25}, "Acréscimo Cupom", &H::Button18Click, 16},
    {"Button21", Kind::Button, {21, 159, 89, 25}, "Desconto Item", &H::Button21Click, 18},
    {"Button19", Kind::Button, {111, 159, 89, 25}, "Cancela Cupom", &H::Button19Click, 17},
    {"Button17", Kind::Button, {201, 159, 89, 25}, "Carga Forma Pgto", &H::Button17Click, 20},
    {"Button20", Kind::Button, {21, 184, 89, 25}, "Número Cupom", &H::Button20Click, 21},
    {"Button23", Kind::Button, {112, 184, 89, 25}, "Avança Linhas", &H::Button23Click, 23},
    {"Button24", Kind::Button, {200, 184, 89, 25}, "Emite Vinculado", &H::Button24Click, 24},
    {"ComboBox1", Kind::ComboBox, {145, 233, 145, 22}, nullptr, nullptr, 22},
};

TEST(PrincDesign, EveryControlIsTheDesignedOne)
{
    // This stops the test when the counts differ, since the loop below indexes the design's list
    // with the table's indexes and would otherwise read past a shorter list.
    ASSERT_EQ(kDesign.controls.size(), std::size(kRows));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row &row = kRows[i];
        const auto &c = kDesign.controls[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(c.name, row.name);
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.parent, nullptr);
        EXPECT_EQ(c.place, row.place);
        // Both sides go through orEmpty so that the port selector's null caption can be compared
        // by text like the others.
        EXPECT_EQ(orEmpty(c.text), orEmpty(row.caption));
        // Compared inside EXPECT_TRUE because a member pointer has no readable printed form; a
        // failure gives the message instead. Two null pointers are equal, which is how Button4
        // passes.
        EXPECT_TRUE(c.click == row.click) << "another handler";
        EXPECT_EQ(c.focus, row.focus);
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.autoSize);
    }
}

TEST(PrincDesign, PortSelectorIsABoldSilverListOfTwoPorts)
{
    // The port selector is expected to be the last control. The name is asserted first, so a
    // control added after it stops the test here rather than failing on fonts and colours.
    const auto &combo = kDesign.controls.back();
    ASSERT_STREQ(combo.name, "ComboBox1");
    // An unset optional must end the test before it is dereferenced below; the background is
    // handled the same way.
    ASSERT_TRUE(combo.font.has_value());
    EXPECT_STREQ(combo.font->face, "MS Sans Serif");
    EXPECT_EQ(combo.font->height, -11);
    EXPECT_TRUE(combo.font->bold);
    ASSERT_TRUE(combo.background.has_value());
    // The three channels are equal, so the value means the same grey in either byte order.
    EXPECT_EQ(*combo.background, 0xC0C0C0u);
    EXPECT_FALSE(combo.textColour.has_value());  // the window-text colour
    // Copied into strings so that the ports are compared by their text and order.
    EXPECT_EQ(std::vector<std::string>(combo.items.begin(), combo.items.end()),
              (std::vector<std::string>{"COM1", "COM2"}));
    EXPECT_EQ(combo.itemHeight, 16);
}

// The buttons take the window's font and colours; every control is a tab
// stop, each at its own place in an order without gaps, inside the content.
TEST(PrincDesign, RowsAreConsistentAmongThemselves)
{
    std::set<std::string_view> names;
    std::set<int> stops;
    for (const auto &c : kDesign.controls) {
        SCOPED_TRACE(c.name);
        // insert returns false in its second member when the value is already in the set, so a
        // duplicate is reported at the second control that uses it.
        EXPECT_TRUE(names.insert(c.name).second) << "name used twice";
        EXPECT_TRUE(stops.insert(c.focus).second) << "focus position used twice";
        // The furthest right edge in the design is 290, from Button9 (201 + 89) and ComboBox1 (145
        // + 145). The lowest bottom edge is ComboBox1's, 233 + 22 = 255.
        EXPECT_LE(c.place.x + c.place.width, kDesign.window.content.width);
        EXPECT_LE(c.place.y + c.place.height, kDesign.window.content.height);
        if (c.kind == Kind::Button) {
            EXPECT_FALSE(c.font.has_value());
            EXPECT_FALSE(c.background.has_value());
            EXPECT_TRUE(c.items.empty());
        }
    }
    EXPECT_EQ(*stops.begin(), 0);
    // With no position used twice, a lowest value of 0 and a highest of count - 1 leave no room
    // for a gap. The 25 controls must therefore take 0 to 24.
    EXPECT_EQ(*stops.rbegin(), static_cast<int>(stops.size()) - 1);
}

}  // namespace
