// The walkthrough window's design data against the designed window: every
// control's name, kind, group, place, text, handler and focus position, and
// the rules the rows must keep among themselves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "unit1design.h"

namespace design {

// Must stay in Rect's own namespace, where GoogleTest looks it up; a failed comparison of places
// then shows the numbers, such as "(8, 8) 401 x 65", and not raw bytes.
void PrintTo(const Rect &r, std::ostream *out)
{
    *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

}  // namespace design

namespace {

using design::Kind;
using design::Rect;
using H = TForm1Handlers;

const auto &kDesign = cupomtef::unit1Design;

// A string_view must not be built from a null pointer, so null becomes an empty view. Null and ""
// therefore compare equal: a row with the text "" accepts a control whose text is either of them.
std::string_view orEmpty(const char *text)
{
    return text == nullptr ? std::string_view() : std::string_view(text);
}

TEST(Unit1Design, WindowIsTheDesignedOne)
{
    const design::Window &w = kDesign.window;
    EXPECT_STREQ(w.className, "TForm1");
    EXPECT_STREQ(w.caption, "Emitindo o Cupom Fiscal com Comprovante TEF");
    EXPECT_EQ(w.outer.width, 833);
    EXPECT_EQ(w.outer.height, 374);
    // Ends the test when there is no place, because the next two lines dereference it.
    ASSERT_TRUE(w.place.has_value());  // not centred
    EXPECT_EQ(w.place->x, 149);
    EXPECT_EQ(w.place->y, 171);
    EXPECT_TRUE(w.minimizeBox);
    EXPECT_TRUE(w.maximizeBox);
    EXPECT_EQ(w.background, design::SystemColour::ThreeDLight);
    EXPECT_STREQ(w.font.face, "MS Sans Serif");
    EXPECT_EQ(w.font.height, -11);
    EXPECT_FALSE(w.font.bold);
}

// What one control must be. Places inside a group count from the group's corner, and a null parent
// marks a group that sits on the window itself.
struct Row {
    const char *name;
    Kind kind;
    const char *parent;
    Rect place;  // labels: width 0, sized to their caption
    const char *text;
    // Null for a control without a handler; only the buttons have one.
    void (H::*click)();
    int focus;
};

// Any negative number would pass for "no stop" where the focus is tested with >= 0, but the rows
// are compared by value, so the design has to use -1 as well.
constexpr int kNoStop = -1;

// In the order the designed window creates them.
const Row kRows[] = {
    {"GroupBox1", Kind::GroupBox, nullptr, {8, 8, 401, 65}, "1 - Comunicação", nullptr, kNoStop},
    {"Button1", Kind::Button, "GroupBox1", {8, 24, 75, 25}, "Inicia DLL", &H::Button1Click, 0},
    {"Image2", Kind::Picture, "GroupBox1", {88, 24, 49, 25}, "off", nullptr, kNoStop},
    {"Label1", Kind::Label, "GroupBox1", {152, 32, 0, 13}, "Porta:", nullptr, kNoStop},
    {"Edit1", Kind::Edit, "GroupBox1", {192, 32, 41, 21}, "COM1", nullptr, 1},
    {"Button2", Kind::Button, "GroupBox1", {256, 24, 75, 25}, "Finaliza DLL", &H::Button2Click, 2},
    {"Image1", Kind::Picture, "GroupBox1", {336, 24, 49, 25}, "on", nullptr, kNoStop},

    {"GroupBox2", Kind::GroupBox, nullptr, {8, 80, 401, 121}, "2 - Abre o Cupom", nullptr, kNoStop},
    {"Label2", Kind::Label, "GroupBox2", {8, 24, 0, 13}, "Nome / Razão Social:", nullptr, kNoStop},
    {"Edit2", Kind::Edit, "GroupBox2", {8, 40, 193, 21}, "Teste de venda com TEF", nullptr, 3},
    {"Label3", Kind::Label, "GroupBox2", {208, 24, 0, 13}, "Endereço:", nullptr, kNoStop},
    {"Edit3", Kind::Edit, "GroupBox2", {208, 40, 169, 21}, "Teste", nullptr, 4},
    {"Label4", Kind::Label, "GroupBox2", {8, 72, 0, 13}, "CPF / CNPJ:", nullptr, kNoStop},
    {"Edit4", Kind::Edit, "GroupBox2", {8, 88, 177, 21}, "99.999.999/9999-99", nullptr, 5},
    {"Button3", Kind::Button, "GroupBox2", {288, 88, 89, 25}, "Abre Cupom", &H::Button3Click, 6},

    {"GroupBox3", Kind::GroupBox, nullptr, {8, 208, 401, 121}, "3 -Vende Item", nullptr, kNoStop},
    {"Label5", Kind::Label, "GroupBox3", {8, 24, 0, 13}, "Alíquota:", nullptr, kNoStop},
    {"Edit5", Kind::Edit, "GroupBox3", {8, 40, 65, 21}, "00", nullptr, 7},
    {"Label6", Kind::Label, "GroupBox3", {88, 24, 0, 13}, "Código do Produto:", nullptr, kNoStop},
    {"Edit6", Kind::Edit, "GroupBox3", {88, 40, 121, 21}, "001", nullptr, 8},
    {"Label7", Kind::Label, "GroupBox3", {216, 24, 0, 13}, "Descrição do Produto:", nullptr,
     kNoStop},
    {"Edit7", Kind::Edit, "GroupBox3", {216, 40, 169, 21}, "Produto Teste", nullptr, 9},
    {"Label8", Kind::Label, "GroupBox3", {8, 72, 0, 13}, "Valor R$:", nullptr, kNoStop},
    {"Edit8", Kind::Edit, "GroupBox3", {8, 88, 65, 21}, "0,05", nullptr, 10},
    {"Label9", Kind::Label, "GroupBox3", {88, 72, 0, 13}, "Quantidade:", nullptr, kNoStop},
    {"Edit9", Kind::Edit, "GroupBox3", {88, 88, 73, 21}, "01", nullptr, 11},
    {"Label10", Kind::Label, "GroupBox3", {168, 72, 0, 13}, "Unidade:", nullptr, kNoStop},
    {"Edit10", Kind::Edit, "GroupBox3", {168, 88, 65, 21}, "UN", nullptr, 12},
    {"Button4", Kind::Button, "GroupBox3", {288, 88, 89, 25}, "Vende Item", &H::Button4Click, 13},

    {"GroupBox4", Kind::GroupBox, nullptr, {416, 8, 401, 65}, "4 -Paga Itens:", nullptr, kNoStop},
    {"Label11", Kind::Label, "GroupBox4", {8, 16, 0, 13}, "Cod.:", nullptr, kNoStop},
    {"Edit11", Kind::Edit, "GroupBox4", {8, 32, 49, 21}, "01", nullptr, 14},
    {"Label12", Kind::Label, "GroupBox4", {64, 16, 0, 13}, "Nome:", nullptr, kNoStop},
    {"Edit12", Kind::Edit, "GroupBox4", {64, 32, 97, 21}, "CARTAO", nullptr, 15},
    {"Label13", Kind::Label, "GroupBox4", {168, 16, 0, 13}, "Valor:", nullptr, kNoStop},
    {"Edit13", Kind::Edit, "GroupBox4", {168, 32, 73, 21}, "0,05", nullptr, 16},
    {"Button5", Kind::Button, "GroupBox4", {288, 32, 89, 25}, "Paga Itens", &H::Button5Click, 17},

    {"GroupBox5", Kind::GroupBox, nullptr, {416, 80, 401, 121}, "5 - Fecha Cupom", nullptr, kNoStop},
    {"Label14", Kind::Label, "GroupBox5", {8, 24, 0, 13}, "Operador:", nullptr, kNoStop},
    {"Edit14", Kind::Edit, "GroupBox5", {8, 40, 73, 21}, "Teste", nullptr, 18},
    {"Label15", Kind::Label, "GroupBox5", {88, 24, 0, 13}, "Texto Promocional:", nullptr, kNoStop},
    {"Edit15", Kind::Edit, "GroupBox5", {88, 40, 153, 21}, "Teste venda TEF", nullptr, 19},
    {"Button6", Kind::Button, "GroupBox5", {280, 40, 97, 25}, "Fecha Cupom", &H::Button6Click, 20},
    {"Button7", Kind::Button, "GroupBox5", {280, 88, 97, 25}, "Avança Linhas", &H::Button7Click,
     21},
    {"Label16", Kind::Label, "GroupBox5", {8, 72, 0, 13}, "Avançar linhas:", nullptr, kNoStop},
    {"Edit16", Kind::Edit, "GroupBox5", {8, 88, 113, 21}, "200", nullptr, 22},

    {"GroupBox6", Kind::GroupBox, nullptr, {416, 208, 401, 121}, "6 - Emite Comprovante TEF",
     nullptr, kNoStop},
    {"Button8", Kind::Button, "GroupBox6", {288, 24, 105, 25}, "Abre", &H::Button8Click, 23},
    {"Label17", Kind::Label, "GroupBox6", {8, 24, 0, 13}, "COO", nullptr, kNoStop},
    {"Edit17", Kind::Edit, "GroupBox6", {8, 40, 121, 21}, "", nullptr, 24},
    {"Label18", Kind::Label, "GroupBox6", {8, 72, 0, 13}, "Parcelas", nullptr, kNoStop},
    {"Edit18", Kind::Edit, "GroupBox6", {8, 88, 121, 21}, "", nullptr, 25},
    {"Label19", Kind::Label, "GroupBox6", {144, 24, 0, 13}, "Valor R$", nullptr, kNoStop},
    {"Edit20", Kind::Edit, "GroupBox6", {144, 40, 121, 21}, "", nullptr, 26},
    {"Button9", Kind::Button, "GroupBox6", {288, 56, 105, 25}, "Imprime Linhas", &H::Button9Click,
     27},
    {"Button10", Kind::Button, "GroupBox6", {288, 88, 105, 25}, "Fecha Cupom", &H::Button10Click,
     28},
};

// Compares by position, not by name, so a control that moves in the design's order fails even if
// nothing else about it changed. Since later controls shift with it, one inserted row can make
// every row after it fail.
TEST(Unit1Design, EveryControlIsTheDesignedOne)
{
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(kDesign.controls.size(), std::size(kRows));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row &row = kRows[i];
        const auto &c = kDesign.controls[i];
        // Adds the row's name to each failure below, which would otherwise show only the values
        // that differ.
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(c.name, row.name);
        EXPECT_EQ(c.kind, row.kind);
        // Compared as text: two pointers to equal names need not be equal themselves. The groups'
        // null parents become empty views first.
        EXPECT_EQ(orEmpty(c.parent), orEmpty(row.parent));
        EXPECT_EQ(c.place, row.place);
        EXPECT_EQ(orEmpty(c.text), orEmpty(row.text));
        // Member pointers have no readable printed form, so the comparison is made here and the
        // message says what differs.
        EXPECT_TRUE(c.click == row.click) << "another handler";
        EXPECT_EQ(c.focus, row.focus);
        // The flag must be set for labels and clear for the rest. This goes with the width 0 in
        // the label rows: the caption decides the real width.
        EXPECT_EQ(c.autoSize, c.kind == Kind::Label);
    }
}

TEST(Unit1Design, OnlyTheOnPictureIsHiddenAtStart)
{
    // The equality works both ways: Image1 must be hidden and every other control visible. At the
    // start the "off" picture, Image2, is therefore the one that shows.
    for (const auto &c : kDesign.controls)
        EXPECT_EQ(c.visible, std::string_view(c.name) != "Image1") << c.name;
}

// Each group sets the bold face; only group 2 sets a text colour, black;
// nothing else sets a font or colours of its own.
TEST(Unit1Design, GroupsAreBoldAndGroupTwoIsBlack)
{
    for (const auto &c : kDesign.controls) {
        SCOPED_TRACE(c.name);
        if (c.kind != Kind::GroupBox) {
            EXPECT_FALSE(c.font.has_value());
            EXPECT_FALSE(c.textColour.has_value());
            EXPECT_FALSE(c.background.has_value());
            continue;
        }
        // The checks below dereference the font. A missing one ends the whole test, so the
        // controls after it are not looked at in that run.
        ASSERT_TRUE(c.font.has_value());
        EXPECT_STREQ(c.font->face, "MS Sans Serif");
        EXPECT_EQ(c.font->height, -11);
        EXPECT_TRUE(c.font->bold);
        EXPECT_FALSE(c.background.has_value());
        if (std::string_view(c.name) == "GroupBox2") {
            // Black that was set and no colour at all are different things here, so the presence
            // is tested before the value.
            ASSERT_TRUE(c.textColour.has_value());
            EXPECT_EQ(*c.textColour, 0x000000u);
        } else {
            EXPECT_FALSE(c.textColour.has_value());
        }
    }
}

// What a window layer relies on when it reads the rows in order.
TEST(Unit1Design, RowsAreConsistentAmongThemselves)
{
    // The groups met so far, by name. The views point at the design's own names, which outlive the
    // test.
    std::map<std::string_view, Rect> groups;
    std::set<std::string_view> names;
    std::set<int> stops;
    for (const auto &c : kDesign.controls) {
        SCOPED_TRACE(c.name);
        // insert reports false when the name is already there; the same trick finds a repeated
        // focus position below.
        EXPECT_TRUE(names.insert(c.name).second) << "name used twice";
        if (c.focus >= 0) {
            EXPECT_TRUE(stops.insert(c.focus).second) << "focus position used twice";
        }
        // Holds in both directions: a button or edit without a position fails, and so does a
        // label, picture or group that has one.
        EXPECT_EQ(c.focus >= 0, c.kind == Kind::Button || c.kind == Kind::Edit);
        EXPECT_EQ(c.click != nullptr, c.kind == Kind::Button);
        if (c.kind == Kind::GroupBox) {
            EXPECT_EQ(c.parent, nullptr);
            // Groups are measured against the window's content area, not its outer size. The
            // rightmost groups end at 416 + 401 = 817 and the lowest at 208 + 121 = 329, so the
            // content has to be at least that large.
            EXPECT_LE(c.place.x + c.place.width, kDesign.window.content.width);
            EXPECT_LE(c.place.y + c.place.height, kDesign.window.content.height);
            // Entered only when its own row is reached, so a child listed ahead of its group does
            // not find it and fails below.
            groups.emplace(c.name, c.place);
            continue;
        }
        // Inside a group created before it, and within the group's box.
        ASSERT_NE(c.parent, nullptr);
        // The key is built from the parent's name, which is why a null parent has to end the test
        // first.
        const auto group = groups.find(c.parent);
        ASSERT_NE(group, groups.end()) << "parent not created before";
        // The child's place is relative to the group, so the group's size alone is the limit and
        // its x and y play no part. Button8 ends at 288 + 105 = 393 within 401. A label has width
        // 0, so for it only the left edge is checked, not the length of its caption.
        EXPECT_LE(c.place.x + c.place.width, group->second.width);
        EXPECT_LE(c.place.y + c.place.height, group->second.height);
    }
    // Focus runs 0, 1, 2... without a gap, Button1 first.
    ASSERT_FALSE(stops.empty());
    // The set is sorted and holds no value twice, so a first value of 0 and a last value of size -
    // 1 leave no room for a gap. With 29 stops the last must be 28; if 28 were skipped for 29, the
    // last would be 29 and the check would fail.
    EXPECT_EQ(*stops.begin(), 0);
    EXPECT_EQ(*stops.rbegin(), static_cast<int>(stops.size()) - 1);
}

}  // namespace
