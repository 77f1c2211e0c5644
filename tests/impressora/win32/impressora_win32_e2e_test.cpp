// ImpressoraVirtual.exe under Wine, open on a printer folder that the
// stand-in Dllmarv3 prints into from this process while the window reads
// it, driven and read from outside as the robot drives the other programs.
// What each pane must show is what the core makes of the same files.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "conditions.h"
#include "controlids.h"
#include "dllmarv3.h"
#include "files.h"
#include "memoryview.h"
#include "printerfolder.h"
#include "robot.h"
#include "rolldrawing.h"
#include "rolllayout.h"
#include "tape.h"
#include "testfolder.h"
#include "utf16_win32.h"
#include "viewerdesign.h"
#include "windowreading.h"

namespace viewer {
namespace {

using namespace viewer::win32;
using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

using testing::columnOf;
using testing::contentOf;
using testing::eventually;
using testing::ListReader;

// The stand-in loaded afresh for each case, so it reads the case's settings.
class StandIn {
public:
    StandIn() : m_library(::LoadLibraryW(L"Dllmarv3.dll")) {}
    ~StandIn()
    {
        if (m_library != nullptr) {
            function<decltype(&FinalizaDLL)>("FinalizaDLL")();
            ::FreeLibrary(m_library);
        }
    }
    bool loaded() const { return m_library != nullptr; }
    template <class F>
    F function(const char *name) const
    {
        return reinterpret_cast<F>(reinterpret_cast<void *>(::GetProcAddress(m_library, name)));
    }
    int inicializa() const { return function<decltype(&InicializaDLL)>("InicializaDLL")("COM1"); }
    int leituraX() const { return function<decltype(&Relatorio_XZ)>("Relatorio_XZ")("0"); }
    int vendaItem() const
    {
        return function<decltype(&VendaItem)>("VendaItem")("1", "Cafe", "0001000", "10", "00",
                                                           "UN", "1");
    }
    int fechaCupom() const { return function<decltype(&FechaCupom)>("FechaCupom")("Caixa"); }

private:
    HMODULE m_library;
};

class Window : public testing::InFolder {
protected:
    void SetUp() override
    {
        InFolder::SetUp();
        m_files = filesInFolder(utf8(m_folder));
        // The driver in this process and the window both take the folder
        // from the drivers' own settings.
        for (const auto &[name, path] : settings())
            ::SetEnvironmentVariableW(name.c_str(), path.c_str());
        m_driver = std::make_unique<StandIn>();
        ASSERT_TRUE(m_driver->loaded()) << "Dllmarv3.dll beside the programs";
        ASSERT_EQ(m_driver->inicializa(), 0) << "the stand-in starts on the folder";
        m_program = std::make_unique<robot::Program>(IMPRESSORA_PATH, settings());
        m_program->waitForWindow(wide(look::caption(m_files.name)));
    }
    void TearDown() override
    {
        if (m_program)
            m_program->close();
        m_driver.reset();
        InFolder::TearDown();
    }
    std::map<std::wstring, std::wstring> settings() const
    {
        return {{L"VIRTUAL_PRINTER_TAPE", wide(m_files.tape)},
                {L"VIRTUAL_PRINTER_JOURNAL", wide(m_files.journal)},
                {L"VIRTUAL_PRINTER_STATE", wide(m_files.state)},
                {L"VIRTUAL_PRINTER_CONTROL", wide(m_files.control)}};
    }
    // The calls as the core reads the journal now.
    Calls journalCalls() const
    {
        Calls calls;
        calls.append(contentOf(m_files.journal));
        return calls;
    }
    bool switchChecked(std::size_t index) const
    {
        return ::SendMessageW(m_program->control(kFirstSwitch + int(index)), BM_GETCHECK, 0, 0) ==
               BST_CHECKED;
    }

    PrinterFiles m_files;
    std::unique_ptr<StandIn> m_driver;
    std::unique_ptr<robot::Program> m_program;
};

TEST_F(Window, ShowsEachCallOfTheStandInWithItsDecodedAnswer)
{
    EXPECT_EQ(m_driver->leituraX(), 33) << "an X reading printed";
    EXPECT_EQ(m_driver->vendaItem(), 33) << "an item sold";
    EXPECT_EQ(m_driver->fechaCupom(), 54) << "an unpaid coupon not closed";

    const Calls expected = journalCalls();
    ASSERT_EQ(expected.count(), 4u) << "the journal holds the four calls";
    const ListReader table(m_program->control(kCallsTable));
    ASSERT_TRUE(eventually([&] { return std::size_t(table.count()) == expected.count(); }))
        << "expected " << expected.count() << " rows, got " << table.count();
    for (std::size_t i = 0; i < expected.count(); ++i) {
        const CallRow row = expected.row(i, 0);
        EXPECT_EQ(table.cell(int(i), columnOf(look::CallColumn::Function)), row.function) << i;
        EXPECT_EQ(table.cell(int(i), columnOf(look::CallColumn::Answer)), row.answer) << i;
        EXPECT_EQ(table.cell(int(i), columnOf(look::CallColumn::Arguments)), row.arguments) << i;
    }

    MemoryView memory;
    memory.update(contentOf(m_files.state), false);
    const ListReader memoryTable(m_program->control(kMemoryTable));
    ASSERT_TRUE(eventually([&] {
        return std::size_t(memoryTable.count()) == memory.rows().size() &&
               memoryTable.cell(0, 1) == memory.rows()[0].value;
    })) << "the fiscal memory as the state file holds it";
    for (std::size_t i = 0; i < memory.rows().size(); ++i)
        EXPECT_EQ(memoryTable.cell(int(i), 1), memory.rows()[i].value) << memory.rows()[i].label;
}

// A click on a line the item sale printed selects that call. Where the
// line is drawn comes from the design's font and the shared roll layout, as
// the window computes it.
TEST_F(Window, APrintedLineSelectsTheCallThatPrintedIt)
{
    EXPECT_EQ(m_driver->leituraX(), 33) << "an X reading printed";
    EXPECT_EQ(m_driver->vendaItem(), 33) << "an item sold";
    const Calls expected = journalCalls();
    std::optional<std::size_t> sale;
    for (std::size_t i = 0; i < expected.count() && !sale; ++i)
        if (expected.row(i, 0).function == "VendaItem")
            sale = i;
    ASSERT_TRUE(sale) << "the journal holds the sale";
    const auto printed = expected.printed(*sale);
    ASSERT_TRUE(printed) << "the journal says what the sale printed";
    Tape tape;
    tape.append(contentOf(m_files.tape));
    const std::size_t line = tape.lineAtOffset(printed->first);
    ASSERT_LT(line, tape.lineCount());

    const ListReader table(m_program->control(kCallsTable));
    ASSERT_TRUE(eventually([&] { return std::size_t(table.count()) == expected.count(); }));
    const HWND paper = m_program->control(kPaperView);
    const RollLook look = testing::paperLook(paper);
    const RollLayout layout(tape, look.metrics);
    RECT client;
    ::GetClientRect(paper, &client);
    // Following the printing: the roll's bottom in view.
    const std::int64_t top = std::max<std::int64_t>(0, layout.height() - client.bottom);
    const std::int64_t y = layout.lineTop(line) - top + look.metrics.lineHeight / 2;
    ASSERT_GE(y, 0) << "the line is in view";
    ::PostMessageW(paper, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, int(y)));
    ::PostMessageW(paper, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, int(y)));
    const auto selected = [&] {
        return int(::SendMessageW(m_program->control(kCallsTable), LVM_GETNEXTITEM, WPARAM(-1),
                                  LVNI_SELECTED));
    };
    EXPECT_TRUE(eventually([&] { return selected() == int(*sale); }))
        << "expected the sale's row " << *sale << " selected, got " << selected();
}

TEST_F(Window, ASwitchWritesTheControlFileAndShowsItsEdits)
{
    const std::size_t paperOut = 0;
    ASSERT_EQ(look::conditions.switches[paperOut].condition, &Conditions::paperOut);
    const int id = m_program->controlWithText(look::conditions.switches[paperOut].text);
    ASSERT_EQ(id, kFirstSwitch + int(paperOut)) << "the switch shows its designed text";
    m_program->click(id);
    EXPECT_TRUE(eventually([&] { return parseConditions(contentOf(m_files.control)).paperOut; }))
        << "switched on, the control file says paper out";
    EXPECT_EQ(m_driver->vendaItem(), 87)
        << "the driver prints no more";
    m_program->click(id);
    EXPECT_TRUE(eventually([&] { return !parseConditions(contentOf(m_files.control)).paperOut; }))
        << "switched off again";
    EXPECT_EQ(m_driver->vendaItem(), 33) << "printing goes on";

    // Edited by hand: the switches follow the file.
    Conditions edited;
    edited.coverOpen = true;
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand",
                                      formatConditions(edited)), "");
    for (std::size_t i = 0; i < look::conditions.switches.size(); ++i) {
        const bool wanted = edited.*look::conditions.switches[i].condition;
        EXPECT_TRUE(eventually([&] { return switchChecked(i) == wanted; }))
            << look::conditions.switches[i].text << " expected " << wanted;
    }
}

// The slowness field's arrows: beside the field, its buddy, covered by no
// control above them (a group box above them hid them under Wine), and each
// step they or the field's arrow keys take written to the control file.
TEST_F(Window, TheSlownessArrowsShowBesideTheirFieldAndWriteEachStep)
{
    const HWND spin = m_program->control(kSlowSpin);
    const HWND field = m_program->control(kSlowField);
    ASSERT_NE(spin, nullptr) << "the arrows are a control of the window";
    wchar_t windowClass[64] = {};
    ::GetClassNameW(spin, windowClass, int(std::size(windowClass)));
    EXPECT_EQ(std::wstring(windowClass), std::wstring(UPDOWN_CLASSW)) << "an up-down control";
    EXPECT_TRUE(::IsWindowVisible(spin)) << "the arrows are shown";
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(spin, UDM_GETBUDDY, 0, 0)), field)
        << "the field is the arrows' buddy";
    RECT arrows, beside;
    ::GetWindowRect(spin, &arrows);
    ::GetWindowRect(field, &beside);
    EXPECT_GT(arrows.right - arrows.left, 0) << "the arrows have a width";
    EXPECT_GE(arrows.left, beside.right - 2) << "the arrows at the field's right";
    EXPECT_LE(arrows.left, beside.right + 2) << "the arrows at the field's right";
    EXPECT_TRUE(arrows.top < beside.bottom && beside.top < arrows.bottom) << "on the field's line";
    for (HWND above = ::GetWindow(spin, GW_HWNDPREV); above != nullptr;
         above = ::GetWindow(above, GW_HWNDPREV)) {
        RECT covered, its;
        ::GetWindowRect(above, &its);
        EXPECT_FALSE(::IsWindowVisible(above) && ::IntersectRect(&covered, &its, &arrows))
            << "control " << ::GetDlgCtrlID(above) << " lies over the arrows";
    }

    const auto slowness = [&] { return parseConditions(contentOf(m_files.control)).slowMilliseconds; };
    const int height = arrows.bottom - arrows.top, width = arrows.right - arrows.left;
    const auto clickAt = [&](int y) {
        ::PostMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width / 2, y));
        ::PostMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(width / 2, y));
    };
    const auto press = [&](WPARAM key) {
        ::PostMessageW(field, WM_KEYDOWN, key, 1);
        ::PostMessageW(field, WM_KEYUP, key, 1 | (3u << 30));
    };
    struct Step {
        const char *what;
        std::function<void()> take;
        long slowness;
    };
    const std::vector<Step> steps = {
        {"a click on the upper arrow", [&] { clickAt(height / 4); }, 1},
        {"the up key in the field", [&] { press(VK_UP); }, 2},
        {"a click on the lower arrow", [&] { clickAt(height * 3 / 4); }, 1},
    };
    for (const Step &step : steps) {
        step.take();
        EXPECT_TRUE(eventually([&] { return slowness() == step.slowness; }))
            << step.what << ": expected " << step.slowness << " ms in the control file, got "
            << slowness();
        EXPECT_EQ(m_program->text(kSlowField), std::to_string(step.slowness)) << step.what;
    }
}

// A journal alone: the calls pane alone over the whole window, its
// controls stretched with it as the design anchors them, nothing of the
// other panes left showing.
TEST_F(Window, AJournalAloneShowsTheCallsPaneAcrossTheWindow)
{
    EXPECT_EQ(m_driver->vendaItem(), 33) << "an item sold";
    const PrinterFiles alone = journalAlone(m_files.journal);
    robot::Program program(IMPRESSORA_PATH, {}, {}, {wide(alone.journal)});
    program.waitForWindow(wide(look::caption(alone.name)));
    const auto rectOf = [&](int id) {
        RECT r;
        ::GetWindowRect(program.control(id), &r);
        ::MapWindowPoints(HWND_DESKTOP, program.window(), reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    for (std::size_t i = 0; i < look::panes.size(); ++i)
        EXPECT_EQ(program.visible(kFirstPane + int(i)), look::panes[i].id == look::PaneId::Calls)
            << look::panes[i].title;
    EXPECT_FALSE(program.visible(kSlowSpin)) << "the slowness arrows hidden with their field";

    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const auto scaled = [dpi](int designed) { return ::MulDiv(designed, dpi, 96); };
    const design::Rect &pane = look::pane(look::PaneId::Calls).place.rect;
    const auto callsPane = std::find_if(look::panes.begin(), look::panes.end(),
                                        [](const look::Pane &p) { return p.id == look::PaneId::Calls; });
    const RECT box = rectOf(kFirstPane + int(callsPane - look::panes.begin()));
    EXPECT_GE(box.right - box.left, scaled(look::calls.alone.rect.width)) << "the pane across the window";
    struct Stretched {
        int id;
        const char *name;
        const look::Place &place;
    };
    for (const Stretched &each : {Stretched{kCallsTable, "the calls", look::calls.table},
                                  Stretched{kSummaryTable, "the summary", look::calls.summaryTable}}) {
        const RECT r = rectOf(each.id);
        const int rightMargin = pane.width - each.place.rect.x - each.place.rect.width;
        EXPECT_NEAR(box.right - r.right, scaled(rightMargin), 1) << each.name << " to the pane's right";
    }
    const RECT calls = rectOf(kCallsTable), summary = rectOf(kSummaryTable);
    const int bottomMargin = pane.height - look::calls.summaryTable.rect.y - look::calls.summaryTable.rect.height;
    EXPECT_NEAR(box.bottom - summary.bottom, scaled(bottomMargin), 1) << "the summary to the pane's foot";
    EXPECT_GT(calls.bottom - calls.top, scaled(look::calls.table.rect.height)) << "the calls taller";
    program.close();
}

// The state file is renamed over at every fiscal command; the window reads
// it at every change, and no command fails because of that.
TEST_F(Window, DriverCommandsSucceedWhileTheWindowReadsTheirFiles)
{
    int refused = 0;
    for (int step = 0; step < 40; ++step)
        refused += m_driver->leituraX() != 33;
    EXPECT_EQ(refused, 0) << "X readings refused with the window open on the folder";
    const Calls expected = journalCalls();
    const ListReader table(m_program->control(kCallsTable));
    EXPECT_TRUE(eventually([&] { return std::size_t(table.count()) == expected.count(); }))
        << "expected " << expected.count() << " rows, got " << table.count();
    MemoryView memory;
    memory.update(contentOf(m_files.state), false);
    const ListReader memoryTable(m_program->control(kMemoryTable));
    EXPECT_TRUE(eventually([&] {
        for (std::size_t i = 0; i < memory.rows().size(); ++i)
            if (int(i) >= memoryTable.count() || memoryTable.cell(int(i), 1) != memory.rows()[i].value)
                return false;
        return !memory.rows().empty();
    })) << "the memory shows the last state";
}

}  // namespace
}  // namespace viewer
