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
#include <thread>
#include <vector>

#include "calls.h"
#include "conditions.h"
#include "control.h"
#include "controlids.h"
#include "controllines.h"
#include "dllmarv3.h"
#include "faces.h"
#include "files.h"
#include "journalchanges.h"
#include "memoryview.h"
#include "powercut.h"
#include "printerfolder.h"
#include "session.h"
#include "robot.h"
#include "rolldrawing.h"
#include "rolllayout.h"
#include "snapshots.h"
#include "tape.h"
#include "testfolder.h"
#include "utf16_win32.h"
#include "impressoradesign.h"
#include "windowreading.h"

namespace impressora {
namespace {

using namespace impressora::win32;
using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

using testing::columnOf;
using testing::contentOf;
using testing::eventually;
using testing::ListReader;
using testing::saveThroughDialog;

// The stand-in loaded afresh for each case, so it reads the case's settings.
class StandIn {
public:
    // Loaded by its bare name, so the system's search order finds it, starting with the folder of
    // the test program. A failed load leaves a null handle, which loaded() reports and SetUp stops
    // on.
    StandIn() : m_library(::LoadLibraryW(L"Dllmarv3.dll")) {}
    // FinalizaDLL has to run while the library is still mapped, so it comes before FreeLibrary.
    // Nothing is called when the load failed.
    ~StandIn()
    {
        if (m_library != nullptr) {
            function<decltype(&FinalizaDLL)>("FinalizaDLL")();
            ::FreeLibrary(m_library);
        }
    }
    bool loaded() const { return m_library != nullptr; }
    // F is the type of the function's declaration in dllmarv3.h, taken with decltype, so a call
    // through it is checked against that header. The callers below call the result at once, so the
    // name must be one the library exports.
    template <class F>
    F function(const char *name) const
    {
        // The step through void pointer keeps the compiler from warning about a cast between
        // unrelated function types.
        return reinterpret_cast<F>(reinterpret_cast<void *>(::GetProcAddress(m_library, name)));
    }
    int inicializa() const { return function<decltype(&InicializaDLL)>("InicializaDLL")("COM1"); }
    int leituraX() const { return function<decltype(&Relatorio_XZ)>("Relatorio_XZ")("0"); }
    // The tests below expect 33 when the item is sold and 87 when the control file says paper out.
    int vendaItem() const
    {
        return function<decltype(&VendaItem)>("VendaItem")("1", "Cafe", "0001000", "10", "00",
                                                           "UN", "1");
    }
    int fechaCupom() const { return function<decltype(&FechaCupom)>("FechaCupom")("Caixa"); }
    int formaPagamento() const
    {
        return function<decltype(&FormaPagamento)>("FormaPagamento")("01", "CHEQUE");
    }
    // Passes the code "01" that formaPagamento() also passes; the power cut test calls that one
    // first, then sells, then pays.
    int pagamento() const
    {
        return function<decltype(&Pagamento)>("Pagamento")("01", "Dinheiro", "0980", "0");
    }

private:
    HMODULE m_library;
};

// Two processes share the four files: the driver loaded into this one writes, and the program
// under test reads. SetUp already makes one driver call, InicializaDLL, so each test's journal
// starts with that row and the expected counts include it.
class Window : public testing::InFolder {
protected:
    void SetUp() override
    {
        InFolder::SetUp();
        // Comes before the rest, because settings() builds the paths for both the driver and the
        // window from it.
        m_files = filesInFolder(utf8(m_folder));
        // The driver in this process and the window both take the folder
        // from the drivers' own settings.
        for (const auto &[name, path] : settings())
            ::SetEnvironmentVariableW(name.c_str(), path.c_str());
        // Loaded once the variables are set, since the driver takes its paths from this process's
        // environment.
        m_driver = std::make_unique<StandIn>();
        ASSERT_TRUE(m_driver->loaded()) << "Dllmarv3.dll beside the programs";
        // A failed ASSERT here skips the test's body but not TearDown, which is why TearDown
        // checks m_program before using it.
        ASSERT_EQ(m_driver->inicializa(), 0) << "the stand-in starts on the folder";
        // Started after the driver's first call, so the window opens on a folder where that call
        // has been made.
        m_program = std::make_unique<robot::Program>(IMPRESSORA_PATH, settings());
        m_program->waitForWindow(wide(design::caption(m_files.name)));
    }
    void TearDown() override
    {
        // The window goes first, then the driver with its FinalizaDLL, and the base's TearDown
        // last, when neither holds a file in the folder any more. Windows refuses to delete a file
        // that is open without delete sharing.
        if (m_program)
            m_program->close();
        m_driver.reset();
        InFolder::TearDown();
    }
    // Serves twice: SetUp puts these into its own environment for the driver and hands the same
    // map to the program. Some tests pass it to a second window too.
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
        // Parsed from the whole file at every call, so a condition that calls this inside
        // eventually() compares the table with the journal as it stands at that moment.
        Calls calls;
        calls.append(contentOf(m_files.journal));
        return calls;
    }
    // The calls table shows exactly the calls of `calls`, with their
    // functions, arguments and answers.
    static bool showsCalls(const ListReader &table, const Calls &calls)
    {
        // The count is compared first, so the loop asks only for rows the table has. A table
        // caught halfway through an update gives false, and eventually() can ask again.
        if (std::size_t(table.count()) != calls.count())
            return false;
        for (std::size_t i = 0; i < calls.count(); ++i) {
            const CallRow row = calls.row(i, 0);
            if (table.cell(int(i), columnOf(design::CallColumn::Function)) != row.function ||
                table.cell(int(i), columnOf(design::CallColumn::Arguments)) != row.arguments ||
                table.cell(int(i), columnOf(design::CallColumn::Answer)) != row.answer)
                return false;
        }
        return true;
    }
    // The memory table shows exactly the values the core reads from `state`.
    static bool showsMemory(const ListReader &table, const std::string &state)
    {
        MemoryView memory;
        memory.update(state, false);
        // A state that yields no rows counts as not shown; otherwise an empty table would match it
        // and the check would pass on nothing.
        if (std::size_t(table.count()) != memory.rows().size() || memory.rows().empty())
            return false;
        for (std::size_t i = 0; i < memory.rows().size(); ++i)
            if (table.cell(int(i), 1) != memory.rows()[i].value)
                return false;
        return true;
    }
    // One column of every row the calls table shows.
    static std::vector<std::string> column(const ListReader &table, design::CallColumn id)
    {
        std::vector<std::string> cells;
        for (int i = 0; i < table.count(); ++i)
            cells.push_back(table.cell(i, columnOf(id)));
        return cells;
    }
    std::string decoded(const char *function, int code) const
    {
        // The face is looked up by the function's name and used at once, so the name must belong
        // to a known face. The text depends on the function as well as the code.
        return fiscal::faces::faceOf(function)->decode(function, code);
    }

    bool switchChecked(std::size_t index) const
    {
        // The switches' control ids run on from kFirstSwitch in the design's order, so an index
        // into the design's switches finds its control. BM_GETCHECK carries no pointers and so
        // works across the two processes.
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
    // The coupon has an item and no payment, so closing it is refused. The refused call is
    // journalled like the others, which makes four rows with the InicializaDLL of SetUp.
    EXPECT_EQ(m_driver->fechaCupom(), 54) << "an unpaid coupon not closed";

    const Calls expected = journalCalls();
    ASSERT_EQ(expected.count(), 4u) << "the journal holds the four calls";
    const ListReader table(m_program->control(kCallsTable));
    // Waiting on the count alone is enough to begin: the loop after it compares cell by cell and
    // names the row that differs.
    ASSERT_TRUE(eventually([&] { return std::size_t(table.count()) == expected.count(); }))
        << "expected " << expected.count() << " rows, got " << table.count();
    for (std::size_t i = 0; i < expected.count(); ++i) {
        const CallRow row = expected.row(i, 0);
        EXPECT_EQ(table.cell(int(i), columnOf(design::CallColumn::Function)), row.function) << i;
        EXPECT_EQ(table.cell(int(i), columnOf(design::CallColumn::Answer)), row.answer) << i;
        EXPECT_EQ(table.cell(int(i), columnOf(design::CallColumn::Arguments)), row.arguments) << i;
    }

    MemoryView memory;
    // Read once, after the last driver call, so the expected memory stays fixed while the window
    // catches up.
    memory.update(contentOf(m_files.state), false);
    const ListReader memoryTable(m_program->control(kMemoryTable));
    ASSERT_TRUE(eventually([&] {
        // The row count and the first value serve as the sign that the table is filled; the loop
        // below then checks the remaining values and reports a wrong one by its label.
        return std::size_t(memoryTable.count()) == memory.rows().size() &&
               memoryTable.cell(0, 1) == memory.rows()[0].value;
    })) << "the fiscal memory as the state file holds it";
    for (std::size_t i = 0; i < memory.rows().size(); ++i)
        EXPECT_EQ(memoryTable.cell(int(i), 1), memory.rows()[i].value) << memory.rows()[i].label;
}

// The texts of a list's fitting columns that it cuts; empty when every one
// shows whole.
template <class Columns>
std::vector<std::string> cutTexts(const ListReader &list, const Columns &columns)
{
    // The list view's own margins either side of a cell's text.
    constexpr int kMargins = 12;
    std::vector<std::string> cut;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Columns the design does not fit to their contents may cut a text. They are skipped
        // inside the loop, so that c stays the column's number in the list.
        if (!columns[c].fits)
            continue;
        for (int item = 0; item < list.count(); ++item) {
            const std::string text = list.cell(item, int(c));
            // A text 100 pixels wide needs a column of at least 112: at 111 it is reported as cut,
            // at 112 it is not.
            if (list.columnWidth(int(c)) < list.textWidth(text) + kMargins)
                cut.push_back(text);
        }
    }
    return cut;
}

// Names, times, durations and memory values show whole as rows come, the
// stand-in's calls with their time and duration.
TEST_F(Window, ColumnsFitWhatTheyShow)
{
    EXPECT_EQ(m_driver->vendaItem(), 33) << "an item sold";
    // A line of the other face, as a journal shared by both holds.
    const std::string longName = "DLLQ7_AdicionaParam";
    // The test writes this line itself, with an answer and a start and end in microseconds, so no
    // driver call stands behind it. It is appended between two sales and brings its own line end.
    const std::string line = longName + "(0, \"NomeConsumidor\", \"Teste\", 7) = 0 [us 1000-1200]\n";
    fiscal::os::AppendFile journal;
    ASSERT_EQ(journal.open(m_files.journal), "");
    journal.append(line);
    EXPECT_EQ(m_driver->vendaItem(), 33) << "another item sold";

    const ListReader table(m_program->control(kCallsTable));
    const ListReader summary(m_program->control(kSummaryTable));
    const ListReader memory(m_program->control(kMemoryTable));
    ASSERT_TRUE(eventually([&] { return table.count() == int(journalCalls().count()); }))
        << "rows: " << table.count();
    // The rows are InicializaDLL, the first sale, the long name and the second sale, so last is 3
    // and the long name stands in row 2.
    const int last = table.count() - 1;
    EXPECT_EQ(table.cell(last - 1, columnOf(design::CallColumn::Function)), longName);
    EXPECT_NE(table.cell(last, columnOf(design::CallColumn::Time)), "") << "the stand-in's call has its time";
    EXPECT_NE(table.cell(last, columnOf(design::CallColumn::Duration)), "") << "and its duration";
    // Polled, because the widths may follow a moment after the rows have come. A failure prints
    // the texts that were cut.
    EXPECT_TRUE(eventually([&] { return cutTexts(table, design::calls.columns).empty(); }))
        << ::testing::PrintToString(cutTexts(table, design::calls.columns));
    EXPECT_TRUE(eventually(
        [&] { return summary.count() > 0 && cutTexts(summary, design::calls.summary).empty(); }))
        << ::testing::PrintToString(cutTexts(summary, design::calls.summary));
    // The opened day gives the memory table one of its longer values. It has to be present, or the
    // width check that follows could pass without having met it.
    bool dayOpen = false;
    for (int item = 0; item < memory.count(); ++item)
        dayOpen = dayOpen || memory.cell(item, 1).starts_with("aberto desde ");
    EXPECT_TRUE(dayOpen) << "a sale opens the day";
    EXPECT_TRUE(eventually([&] { return cutTexts(memory, design::memory.columns).empty(); }))
        << ::testing::PrintToString(cutTexts(memory, design::memory.columns));
}

// A click on a line the item sale printed selects that call. Where the
// line is drawn comes from the design's font and the shared roll layout, as
// the window computes it.
TEST_F(Window, APrintedLineSelectsTheCallThatPrintedIt)
{
    // The reading is printed first, so the sale's line lies further down the tape and a click that
    // missed its place would find another call's line.
    EXPECT_EQ(m_driver->leituraX(), 33) << "an X reading printed";
    EXPECT_EQ(m_driver->vendaItem(), 33) << "an item sold";
    const Calls expected = journalCalls();
    // Holds the first VendaItem row. With the start in row 0 and the reading in row 1, the sale is
    // row 2, and that is the row the click must select.
    std::optional<std::size_t> sale;
    for (std::size_t i = 0; i < expected.count() && !sale; ++i)
        if (expected.row(i, 0).function == "VendaItem")
            sale = i;
    ASSERT_TRUE(sale) << "the journal holds the sale";
    // The journal gives the place as an offset into the tape's text. The Tape turns the offset
    // into a line and the layout turns the line into a height, which is where the click goes.
    const auto printed = expected.printed(*sale);
    ASSERT_TRUE(printed) << "the journal says what the sale printed";
    Tape tape;
    tape.append(contentOf(m_files.tape));
    const std::size_t line = tape.lineAtOffset(printed->first);
    ASSERT_LT(line, tape.lineCount());

    const ListReader table(m_program->control(kCallsTable));
    // The sale's row must be in the table before a click on the paper can select it.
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
        // Searching on from item -1 covers the list from its first row, and the answer is -1 while
        // nothing is selected. The message carries no pointers, so it can be sent to another
        // process.
        return int(::SendMessageW(m_program->control(kCallsTable), LVM_GETNEXTITEM, WPARAM(-1),
                                  LVNI_SELECTED));
    };
    EXPECT_TRUE(eventually([&] { return selected() == int(*sale); }))
        << "expected the sale's row " << *sale << " selected, got " << selected();
}

TEST_F(Window, ASwitchWritesTheControlFileAndShowsItsEdits)
{
    const std::size_t paperOut = 0;
    // Ties the index 0 to the paper-out field: if the design's switches are put in another order,
    // the test stops here instead of clicking a different switch.
    ASSERT_EQ(design::conditions.switches[paperOut].condition, &Conditions::paperOut);
    const int id = m_program->controlWithText(design::conditions.switches[paperOut].text);
    ASSERT_EQ(id, kFirstSwitch + int(paperOut)) << "the switch shows its designed text";
    m_program->click(id);
    // The driver is called only once the file says paper out. Called sooner, it could still find
    // the old conditions and sell the item with 33.
    EXPECT_TRUE(eventually([&] { return parseConditions(contentOf(m_files.control)).paperOut; }))
        << "switched on, the control file says paper out";
    EXPECT_EQ(m_driver->vendaItem(), 87)
        << "the driver prints no more";
    // The second click on the same switch turns it off, and the file is again waited for before
    // the driver is asked to print.
    m_program->click(id);
    EXPECT_TRUE(eventually([&] { return !parseConditions(contentOf(m_files.control)).paperOut; }))
        << "switched off again";
    EXPECT_EQ(m_driver->vendaItem(), 33) << "printing goes on";

    // Edited by hand: the switches follow the file.
    Conditions edited;
    edited.coverOpen = true;
    // The text goes to the .hand file first and is then renamed over the control file, so the
    // window cannot read a half-written one.
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand",
                                      formatConditions(edited)), "");
    for (std::size_t i = 0; i < design::conditions.switches.size(); ++i) {
        // The design holds a pointer to the Conditions field of each switch, so the loop needs no
        // list of its own. Here coverOpen alone is expected on; the others, paper out among them,
        // must be off.
        const bool wanted = edited.*design::conditions.switches[i].condition;
        EXPECT_TRUE(eventually([&] { return switchChecked(i) == wanted; }))
            << design::conditions.switches[i].text << " expected " << wanted;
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
    // Two pixels of play on either side: with the field ending at 200, the arrows may start
    // anywhere from 198 to 202.
    EXPECT_GE(arrows.left, beside.right - 2) << "the arrows at the field's right";
    EXPECT_LE(arrows.left, beside.right + 2) << "the arrows at the field's right";
    // Two spans overlap when each starts above the other's end, so this accepts arrows a little
    // taller or shorter than the field.
    EXPECT_TRUE(arrows.top < beside.bottom && beside.top < arrows.bottom) << "on the field's line";
    // GW_HWNDPREV steps towards the front of the stacking order, so the walk visits the sibling
    // windows above the arrows and ends with null at the foremost.
    for (HWND above = ::GetWindow(spin, GW_HWNDPREV); above != nullptr;
         above = ::GetWindow(above, GW_HWNDPREV)) {
        RECT covered, its;
        ::GetWindowRect(above, &its);
        // Both rectangles are in screen coordinates. IntersectRect is non-zero only for a common
        // area that is not empty, so controls that merely touch the arrows pass, as do hidden
        // ones.
        EXPECT_FALSE(::IsWindowVisible(above) && ::IntersectRect(&covered, &its, &arrows))
            << "control " << ::GetDlgCtrlID(above) << " lies over the arrows";
    }

    const auto slowness = [&] { return parseConditions(contentOf(m_files.control)).slowMilliseconds; };
    const int height = arrows.bottom - arrows.top, width = arrows.right - arrows.left;
    // The point is counted from the arrows' own top left corner. With arrows 20 high, a quarter of
    // the height is 5, on the upper arrow, and three quarters is 15, on the lower one.
    const auto clickAt = [&](int y) {
        ::PostMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width / 2, y));
        ::PostMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(width / 2, y));
    };
    // The keys go to the field, not to the arrows. Bits 30 and 31 set in the key-up's lParam say
    // that the key was down and is now released, as a real release does.
    const auto press = [&](WPARAM key) {
        ::PostMessageW(field, WM_KEYDOWN, key, 1);
        ::PostMessageW(field, WM_KEYUP, key, 1 | (3u << 30));
    };
    struct Step {
        const char *what;
        std::function<void()> take;
        long slowness;
    };
    // The steps build on one another: from 0 the slowness goes to 1, then 2, then back to 1.
    // Moving or adding a step changes the numbers expected after it.
    const std::vector<Step> steps = {
        {"a click on the upper arrow", [&] { clickAt(height / 4); }, 1},
        {"the up key in the field", [&] { press(VK_UP); }, 2},
        {"a click on the lower arrow", [&] { clickAt(height * 3 / 4); }, 1},
    };
    for (const Step &step : steps) {
        step.take();
        // Each step is waited for in the file before the next is taken, so two steps cannot run
        // together and hide one that was lost.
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
    // This second window gets the journal's path as its argument and an empty map of settings,
    // while the fixture's own window stays open on the whole folder.
    robot::Program program(IMPRESSORA_PATH, {}, {}, {wide(alone.journal)});
    program.waitForWindow(wide(design::caption(alone.name)));
    const auto rectOf = [&](int id) {
        // GetWindowRect answers in screen coordinates. MapWindowPoints takes the rectangle as two
        // points and turns them into the window's client coordinates, in which the pane and its
        // controls can be compared.
        RECT r;
        ::GetWindowRect(program.control(id), &r);
        ::MapWindowPoints(HWND_DESKTOP, program.window(), reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    // A pane's control id is kFirstPane plus its position in design::panes, so the loop asks of
    // each pane whether it shows exactly when it is the calls pane.
    for (std::size_t i = 0; i < design::panes.size(); ++i)
        EXPECT_EQ(program.visible(kFirstPane + int(i)), design::panes[i].id == design::PaneId::Calls)
            << design::panes[i].title;
    EXPECT_FALSE(program.visible(kSlowSpin)) << "the slowness arrows hidden with their field";

    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // The design's measures are for 96 dots an inch. At 120 a designed 100 becomes 125, and MulDiv
    // rounds to the nearest whole pixel.
    const auto scaled = [dpi](int designed) { return ::MulDiv(designed, dpi, 96); };
    const design::Rect &pane = design::pane(design::PaneId::Calls).place.rect;
    const auto callsPane = std::find_if(design::panes.begin(), design::panes.end(),
                                        [](const design::Pane &p) { return p.id == design::PaneId::Calls; });
    // The distance of the found pane from the start of the array is its index, and so gives its
    // control id.
    const RECT box = rectOf(kFirstPane + int(callsPane - design::panes.begin()));
    EXPECT_GE(box.right - box.left, scaled(design::calls.alone.rect.width)) << "the pane across the window";
    struct Stretched {
        int id;
        const char *name;
        const design::Place &place;
    };
    for (const Stretched &each : {Stretched{kCallsTable, "the calls", design::calls.table},
                                  Stretched{kSummaryTable, "the summary", design::calls.summaryTable}}) {
        const RECT r = rectOf(each.id);
        // The gap the design leaves between a table and its pane's right edge, which the stretched
        // window must keep. In a pane 600 wide, a table at 10 with a width of 580 leaves 10. The
        // check allows one pixel for rounding.
        const int rightMargin = pane.width - each.place.rect.x - each.place.rect.width;
        EXPECT_NEAR(box.right - r.right, scaled(rightMargin), 1) << each.name << " to the pane's right";
    }
    const RECT calls = rectOf(kCallsTable), summary = rectOf(kSummaryTable);
    // The summary keeps its gap to the pane's foot, while the height gained goes at least in part
    // to the calls table, which must end up taller than designed.
    const int bottomMargin = pane.height - design::calls.summaryTable.rect.y - design::calls.summaryTable.rect.height;
    EXPECT_NEAR(box.bottom - summary.bottom, scaled(bottomMargin), 1) << "the summary to the pane's foot";
    EXPECT_GT(calls.bottom - calls.top, scaled(design::calls.table.rect.height)) << "the calls taller";
    // Closed here by hand, since TearDown knows only m_program.
    program.close();
}

// Given no place, the window opens where the design's rule puts it in the
// work area; narrower than designed, its panes keep their size and scroll
// into view.
TEST_F(Window, OpensAtItsDefaultPlaceAndScrollsToEveryPane)
{
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The work area comes as four edges and the design's rule takes a place and a size, hence the
    // differences for width and height.
    const design::Rect expected =
        design::defaultOuter({work.left, work.top, work.right - work.left, work.bottom - work.top});
    RECT outer;
    ::GetWindowRect(m_program->window(), &outer);
    EXPECT_EQ(outer.left, expected.x) << "at the work area's right-hand side";
    // 32-bit Wine with no window manager puts a window of the work area's
    // whole height one pixel above it.
    EXPECT_NEAR(outer.top, expected.y, 1) << "at its top";
    EXPECT_EQ(outer.right - outer.left, expected.width) << "the default width";
    EXPECT_EQ(outer.bottom - outer.top, expected.height) << "the default height";

    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const auto scaled = [dpi](int designed) { return ::MulDiv(designed, dpi, 96); };
    const HWND window = m_program->window();
    // The rectangles are relative to the window's client area, so scrolling moves them. They have
    // to be asked for again after each scroll, while widths and heights stay the same.
    const auto paneRect = [&](design::PaneId id) {
        const auto pane = std::find_if(design::panes.begin(), design::panes.end(),
                                       [id](const design::Pane &p) { return p.id == id; });
        RECT r;
        ::GetWindowRect(m_program->control(kFirstPane + int(pane - design::panes.begin())), &r);
        ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    const design::Rect &conditions = design::pane(design::PaneId::Conditions).place.rect;
    EXPECT_EQ(paneRect(design::PaneId::Conditions).right - paneRect(design::PaneId::Conditions).left,
              scaled(conditions.width))
        << "a pane keeps its designed width";
    // Scrolled to the far right and the foot, the last pane's corner shows.
    ::SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
    ::SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    RECT client;
    ::GetClientRect(window, &client);
    // SendMessageW returns once the window has dealt with the scroll, so the pane's new place can
    // be read without polling.
    const RECT calls = paneRect(design::PaneId::Calls);
    const design::Rect &callsPane = design::pane(design::PaneId::Calls).place.rect;
    // Scrolled to its end, the view must still show the margin the design leaves to the right of
    // the calls pane, and likewise the one below it. One pixel is allowed for rounding.
    const int rightMargin = design::window.client.width - callsPane.x - callsPane.width;
    const int bottomMargin = design::window.client.height - callsPane.y - callsPane.height;
    EXPECT_NEAR(client.right - calls.right, scaled(rightMargin), 1) << "the calls pane's right edge in view";
    EXPECT_NEAR(client.bottom - calls.bottom, scaled(bottomMargin), 1) << "and its foot";
    ::SendMessageW(window, WM_HSCROLL, SB_TOP, 0);
    ::SendMessageW(window, WM_VSCROLL, SB_TOP, 0);
    const design::Rect &paper = design::pane(design::PaneId::Paper).place.rect;
    // With both scroll bars back at their start, the paper pane lies at its designed place,
    // scaled, with no pixel of play.
    EXPECT_EQ(paneRect(design::PaneId::Paper).left, scaled(paper.x)) << "back at the left, the paper";
    EXPECT_EQ(paneRect(design::PaneId::Paper).top, scaled(paper.y)) << "from its top";
}

// The state file is renamed over at every fiscal command; the window reads
// it at every change, and no command fails because of that.
TEST_F(Window, DriverCommandsSucceedWhileTheWindowReadsTheirFiles)
{
    int refused = 0;
    // Each answer other than 33 adds one, and the loop goes on after it, so a failure shows how
    // many of the 40 readings were refused.
    for (int step = 0; step < 40; ++step)
        refused += m_driver->leituraX() != 33;
    EXPECT_EQ(refused, 0) << "X readings refused with the window open on the folder";
    // The start and the 40 readings make 41 rows once the window has caught up.
    const Calls expected = journalCalls();
    const ListReader table(m_program->control(kCallsTable));
    EXPECT_TRUE(eventually([&] { return std::size_t(table.count()) == expected.count(); }))
        << "expected " << expected.count() << " rows, got " << table.count();
    MemoryView memory;
    memory.update(contentOf(m_files.state), false);
    const ListReader memoryTable(m_program->control(kMemoryTable));
    EXPECT_TRUE(eventually([&] {
        // The table may still be short of rows, so each index is checked before its cell is read.
        // The check after the loop keeps an empty memory from passing.
        for (std::size_t i = 0; i < memory.rows().size(); ++i)
            if (int(i) >= memoryTable.count() || memoryTable.cell(int(i), 1) != memory.rows()[i].value)
                return false;
        return !memory.rows().empty();
    })) << "the memory shows the last state";
}

// Both save commands, as text and as PNG: the text is the tape's lines,
// the picture the piece of paper (or the whole roll) as the window draws it.
TEST_F(Window, SavesADocumentAndTheWholeRollAsTextAndAsPicture)
{
    EXPECT_EQ(m_driver->leituraX(), 33) << "an X reading printed";
    EXPECT_EQ(m_driver->vendaItem(), 33) << "an item sold";
    Tape tape;
    tape.append(contentOf(m_files.tape));
    // The cases below save the first and the newest document, which must be two different ones.
    ASSERT_GT(tape.documentCount(), 1u) << "the reading and the open coupon";
    const ListReader table(m_program->control(kCallsTable));
    // The window reads the files in its own time, so its calls are waited for before the first
    // click on the paper.
    ASSERT_TRUE(eventually([&] { return showsCalls(table, journalCalls()); }));
    const HWND paper = m_program->control(kPaperView);
    const RollLook look = testing::paperLook(paper);
    const RollLayout layout(tape, look.metrics);

    // A PNG's size is in its header, after the signature: width, height.
    const auto pictureSize = [](const std::string &png) -> std::optional<std::pair<int, int>> {
        static const std::string signature = "\x89PNG\r\n\x1a\n";
        // Eight bytes of signature and four of chunk length put the name IHDR at 12, the width at
        // 16 and the height at 20. The height ends at byte 24, hence the least size accepted.
        if (png.size() < 24 || png.compare(0, signature.size(), signature) != 0 ||
            png.compare(12, 4, "IHDR") != 0)
            return std::nullopt;
        const auto number = [&](std::size_t at) {
            int value = 0;
            // The number is stored with its highest byte first: 0, 0, 1, 44 gives 1 * 256 + 44 =
            // 300. Without the cast, a byte above 127 could count as negative where char is
            // signed.
            for (std::size_t i = at; i < at + 4; ++i)
                value = value * 256 + static_cast<unsigned char>(png[i]);
            return value;
        };
        return std::pair{number(16), number(20)};
    };
    struct Case {
        const char *what;
        design::Command command;
        std::optional<std::size_t> document;  // none: the whole roll
    };
    const Case cases[] = {
        {"the first document as text", design::Command::SaveDocumentText, 0},
        {"the first document as a picture", design::Command::SaveDocumentPng, 0},
        {"the newest document as text", design::Command::SaveDocumentText, tape.documentCount() - 1},
        {"the roll as text", design::Command::SaveRollText, std::nullopt},
        {"the roll as a picture", design::Command::SaveRollPng, std::nullopt},
    };
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The document commands work on the selected piece, so its first line is clicked first.
        // The roll cases have no document and need no click.
        if (c.document)
            testing::clickLine(paper, tape, tape.document(*c.document).firstLine);
        const bool text = c.command == design::Command::SaveDocumentText ||
                          c.command == design::Command::SaveRollText;
        // The running number gives every case a file of its own, so no case can read what an
        // earlier one saved.
        const std::wstring path = wideFile(("saved-" + std::to_string(++saved) + (text ? ".txt" : ".png")).c_str());
        ASSERT_EQ(saveThroughDialog(m_program->window(), c.command, path), "");
        const std::string content = contentOf(narrow(path));
        if (text) {
            // A document made up to span all the tape's lines lets the roll's text be compared in
            // the same way as a single document's.
            const Document whole{0, tape.lineCount(), ""};
            const Document &document = c.document ? tape.document(*c.document) : whole;
            EXPECT_EQ(content, tape.text(document.firstLine, document.lineCount));
        } else {
            const auto size = pictureSize(content);
            ASSERT_TRUE(size) << "a PNG file";
            // The picture of a document is as high as its piece in the layout, that of the roll as
            // high as the whole layout. Both are as wide as the paper strip.
            const std::int64_t height = c.document ? layout.piece(*c.document).bottom - layout.piece(*c.document).top
                                                   : layout.height();
            EXPECT_EQ(*size, (std::pair<int, int>{look.stripWidth(), int(height)})) << "width, height";
        }
    }
}

TEST_F(Window, FiltersTheCallsByFunctionAndFailuresAndSumsUpEachFunction)
{
    EXPECT_EQ(m_driver->vendaItem(), 33);
    // The condition is written between two sales and taken away again after the refused one, which
    // leaves the journal with the start, a sale, a refusal and a sale.
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand", "paper-out\n"), "");
    EXPECT_EQ(m_driver->vendaItem(), 87) << "refused without paper";
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand", ""), "");
    EXPECT_EQ(m_driver->vendaItem(), 33);
    const ListReader table(m_program->control(kCallsTable));
    ASSERT_TRUE(eventually([&] { return showsCalls(table, journalCalls()); }));

    // The filter's items: every function, then each function in the order first called.
    const std::string ok = decoded("VendaItem", 33), out = decoded("VendaItem", 87),
                      started = decoded("InicializaDLL", 0);
    struct Case {
        int function;  // the filter's item
        bool failuresOnly;
        std::vector<std::string> answers;
    };
    // Item 0 is every function, 1 is InicializaDLL and 2 is VendaItem. The only failure is the
    // refused sale, so failures of item 1 leave the table empty, and the last case brings all four
    // rows back.
    const Case cases[] = {
        {0, false, {started, ok, out, ok}},
        {2, false, {ok, out, ok}},
        {1, false, {started}},
        {0, true, {out}},
        {1, true, {}},
        {0, false, {started, ok, out, ok}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.function) + (c.failuresOnly ? ", failures" : ""));
        m_program->pick(kFunctionFilter, c.function);
        const bool checked = ::SendMessageW(m_program->control(kFailuresOnly), BM_GETCHECK, 0, 0) == BST_CHECKED;
        // A click toggles the box, so it is clicked only where its state differs from the one
        // wanted. The cases therefore do not depend on their order.
        if (checked != c.failuresOnly)
            m_program->click(kFailuresOnly);
        EXPECT_TRUE(eventually([&] { return column(table, design::CallColumn::Answer) == c.answers; }))
            << "shown: " << ::testing::PrintToString(column(table, design::CallColumn::Answer));
    }

    // One summary row a function, in the order first called.
    const ListReader summary(m_program->control(kSummaryTable));
    // Looks the column up by its id, so the design may reorder the summary's columns without
    // touching the test; -1 means that the design has no such column.
    const auto summaryColumn = [](design::SummaryColumn id) {
        for (std::size_t i = 0; i < design::calls.summary.size(); ++i)
            if (design::calls.summary[i].id == id)
                return int(i);
        return -1;
    };
    const auto row = [&](int item) {
        return std::vector<std::string>{summary.cell(item, summaryColumn(design::SummaryColumn::Function)),
                                        summary.cell(item, summaryColumn(design::SummaryColumn::Calls)),
                                        summary.cell(item, summaryColumn(design::SummaryColumn::Failures))};
    };
    // Two functions were called, so there are two rows. The refused sale counts among VendaItem's
    // three calls and is also its one failure.
    ASSERT_TRUE(eventually([&] { return summary.count() == 2; })) << summary.count();
    EXPECT_EQ(row(0), (std::vector<std::string>{"InicializaDLL", "1", "0"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"VendaItem", "3", "1"}));
}

// The tap in front of a copy of the stand-in on the same files, the
// printer slowed down: the tap's journal opened alone shows the calls pane
// alone, the connect running with its time so far, then its duration.
TEST_F(Window, ATapsJournalAloneShowsTheCallsAloneARunningCallAndThenItsDuration)
{
    const std::wstring journal = wideFile("tap.txt");
    // The journal exists, empty, before the window is opened on it and before the tap writes its
    // first line.
    write("tap.txt", "");
    const std::filesystem::path target = m_folder / "vendor.dll";
    // The copy has a path of its own, so Windows loads it as a separate module beside the
    // Dllmarv3.dll the fixture already holds, with its own variables.
    std::filesystem::copy_file(STANDIN_PATH, target);
    ::SetEnvironmentVariableW(L"DRIVER_TAP_TARGET", target.wstring().c_str());
    ::SetEnvironmentVariableW(L"DRIVER_TAP_JOURNAL", journal.c_str());
    // Loaded after the two variables are set, which tell the tap which library to pass the calls
    // to and where to journal them.
    const HMODULE tap = ::LoadLibraryW(TAP_PATH);
    ASSERT_NE(tap, nullptr) << "the tap's Dllmarv3.dll";
    const auto connect = reinterpret_cast<decltype(&InicializaDLL)>(
        reinterpret_cast<void *>(::GetProcAddress(tap, "InicializaDLL")));
    const auto disconnect = reinterpret_cast<decltype(&FinalizaDLL)>(
        reinterpret_cast<void *>(::GetProcAddress(tap, "FinalizaDLL")));
    // The settings name all the printer's files, but the journal given as an argument decides what
    // is opened: the loop below expects the calls pane and no other.
    robot::Program alone(IMPRESSORA_PATH, settings(), std::wstring(), {journal});
    alone.waitForWindow(wide(design::caption(journalAlone(narrow(journal)).name)));
    for (std::size_t i = 0; i < design::panes.size(); ++i)
        EXPECT_EQ(alone.visible(kFirstPane + int(i)), design::panes[i].id == design::PaneId::Calls)
            << design::panes[i].title;

    // The slowness must be in the control file before the connect starts, so that the call lasts
    // long enough to be seen running.
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand", "slow 1500\n"), "");
    int answer = -1;
    // The connect blocks until the driver answers, so it runs on a thread of its own while this
    // one watches the window. Its answer is read only after the join.
    std::thread call([&] { answer = connect("COM1"); });
    const ListReader table(alone.control(kCallsTable));
    const int duration = columnOf(design::CallColumn::Duration);
    const int shownAnswer = columnOf(design::CallColumn::Answer);
    // The tap's journal as the core reads it at this moment; there is no row to compare until it
    // holds exactly one call.
    const auto coreRow = [&] {
        Calls calls;
        calls.append(contentOf(narrow(journal)));
        return calls.count() == 1 ? std::optional(calls.row(0, 0)) : std::nullopt;
    };
    std::string soFar;
    EXPECT_TRUE(eventually([&] {
        const auto row = coreRow();
        if (!row || !row->running || table.count() != 1)
            return false;
        // Kept outside the condition, so that the next check can tell whether the time shown has
        // moved on from this value.
        soFar = table.cell(0, duration);
        return table.cell(0, shownAnswer) == row->answer && !soFar.empty();
    })) << "the call shown running";
    // A call that has ended shows no further running times, so its end satisfies the wait as well.
    // The row is used unchecked here, because the wait before has seen it in the journal.
    EXPECT_TRUE(eventually([&] { return !coreRow()->running || table.cell(0, duration) != soFar; }))
        << "its time so far moves on: " << soFar;
    // Between the thread's start and this join stand only EXPECTs. An ASSERT that failed there
    // would leave the function with the thread still joinable, and its destructor would end the
    // whole test program.
    call.join();
    EXPECT_EQ(answer, 0);
    const auto done = coreRow();
    ASSERT_TRUE(done && !done->running) << "the call journalled as ended";
    // The running answer and time must give way to the final ones, taken from the journal after
    // the call has ended.
    EXPECT_TRUE(eventually([&] {
        return table.cell(0, shownAnswer) == done->answer && table.cell(0, duration) == done->duration;
    })) << "expected " << done->answer << " in " << done->duration << ", got "
        << table.cell(0, shownAnswer) << " in " << table.cell(0, duration);
    alone.close();
    // The slowness is taken away before the disconnect, so that it does not hold up that call as
    // well. The tap is freed only after its last call.
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand", ""), "");
    disconnect();
    ::FreeLibrary(tap);
    // A null value removes the variable. The environment belongs to the process and would
    // otherwise carry these two into the tests that follow.
    for (const wchar_t *name : {L"DRIVER_TAP_TARGET", L"DRIVER_TAP_JOURNAL"})
        ::SetEnvironmentVariableW(name, nullptr);
}

TEST_F(Window, ABrokenStateFileSaysWhyKeepsTheLastRowsAndTheOtherPanesGoOn)
{
    EXPECT_EQ(m_driver->vendaItem(), 33);
    const std::string good = contentOf(m_files.state);
    const ListReader memory(m_program->control(kMemoryTable));
    ASSERT_TRUE(eventually([&] { return showsMemory(memory, good); }));

    ASSERT_EQ(fiscal::os::replaceFile(m_files.state, m_files.state + ".hand", "not a state file\n"), "");
    MemoryView broken;
    // The core is fed the good text and then the broken one, the same sequence the window goes
    // through, so its problem text and kept rows are the ones the window should have.
    broken.update(good, false);
    broken.update("not a state file\n", false);
    ASSERT_NE(broken.problem(), "") << "the core says why";
    EXPECT_TRUE(eventually([&] { return m_program->text(kMemoryProblem) == broken.problem(); }))
        << "shown: " << m_program->text(kMemoryProblem);
    EXPECT_TRUE(showsMemory(memory, good)) << "the last good rows stay";

    // The calls go on: the driver refuses to work on that file, and says so.
    const std::size_t before = journalCalls().count();
    // The driver must refuse while the state file is broken, and the refusal still adds one row to
    // the journal, which the calls pane has to show.
    EXPECT_NE(m_driver->leituraX(), 33) << "a reading on a broken state file";
    ASSERT_EQ(journalCalls().count(), before + 1);
    const ListReader table(m_program->control(kCallsTable));
    EXPECT_TRUE(eventually([&] { return showsCalls(table, journalCalls()); }));
}

// A window on a folder with nothing in it yet, its journal and state file
// then changed in each way a file can change; the rows follow the files.
TEST_F(Window, FollowsEachWayItsFilesChange)
{
    EXPECT_EQ(m_driver->leituraX(), 33);
    EXPECT_EQ(m_driver->vendaItem(), 33);
    std::vector<std::string> lines;
    // Cuts the journal after each line end and keeps the end with its line: in "a\nb\n" the first
    // end is at 1, so the piece is two characters from 0, and the search goes on at 2. Text after
    // the last line end is left out.
    for (std::size_t at = 0, next; (next = contentOf(m_files.journal).find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(contentOf(m_files.journal).substr(at, next + 1 - at));
    ASSERT_EQ(lines.size(), 3u) << "the start, the reading, the sale";
    const std::string state = contentOf(m_files.state);

    const std::filesystem::path later = m_folder / "later";
    std::filesystem::create_directories(later);
    const PrinterFiles files = filesInFolder(utf8(later));
    // The folder given as an argument is the empty one, although the settings name the fixture's
    // files; the empty table below shows which of them counts.
    robot::Program window(IMPRESSORA_PATH, settings(), std::wstring(), {later.wstring()});
    window.waitForWindow(wide(design::caption(files.name)));
    const ListReader table(window.control(kCallsTable));
    const ListReader memory(window.control(kMemoryTable));
    ASSERT_EQ(table.count(), 0);

    // Three ways to change the journal: written over in place, replaced by a rename, and removed.
    // journalChanges() puts them together with the three lines above into the changes to try.
    const impressora::test::JournalWrites writes = {
        [&](const std::string &content) {
            // The unnamed stream closes at the end of the statement, so the content is on file
            // when the function returns. Binary mode keeps line ends from growing a carriage
            // return.
            std::ofstream(std::filesystem::path(wide(files.journal)), std::ios::binary) << content;
        },
        [&](const std::string &content) {
            ASSERT_EQ(fiscal::os::replaceFile(files.journal, files.journal + ".new", content), "");
        },
        [&] { std::filesystem::remove(std::filesystem::path(wide(files.journal))); },
    };
    for (const impressora::test::JournalChange &c : impressora::test::journalChanges(lines, writes)) {
        SCOPED_TRACE(std::string("the journal ") + c.change);
        c.apply();
        // What the rows should be comes from the content the change states, not from the file, so
        // a change that wrote something else would be noticed.
        Calls expected;
        expected.append(c.journal);
        EXPECT_TRUE(eventually([&] { return showsCalls(table, expected); }))
            << "expected " << expected.count() << " rows, got " << table.count();
    }

    // The state file renamed over while the window reads it, as the drivers do.
    ASSERT_EQ(fiscal::os::replaceFile(files.state, files.state + ".new", state), "");
    EXPECT_TRUE(eventually([&] { return showsMemory(memory, state); })) << "the state file renamed in";
    window.close();
}

// The lines listed are the core's rows of the control and status files,
// a long line shown whole as the design fits its column.
TEST_F(Window, TheControlLinesShownAreTheCoresRows)
{
    const std::string control =
        "paper-low\n# mine\noffline for 10s\nno-such-line\npaper-out chance 20% seed 7 for 30 calls only VendaItem\n";
    const std::string status = vprinter::formatControlStatus(
        {{1, vprinter::LineState::Active, "paper-low", ""}, {3, vprinter::LineState::Spent, "offline for 10s", ""}});
    // Written ahead of the control file, so that a window that reads the new lines finds their
    // status already in place.
    ASSERT_EQ(fiscal::os::replaceFile(vprinter::controlStatusPath(m_files.control),
                                      m_files.control + ".status.hand", status), "");
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand", control), "");
    const std::vector<ControlLineRow> rows = controlLineRows(control, status);
    const ListReader table(m_program->control(kLinesTable));
    const auto shown = [&] {
        if (std::size_t(table.count()) != rows.size())
            return false;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < design::conditions.lineColumns.size(); ++c) {
                // Row and column numbers are those of the core's rows and the design's columns, so
                // a wrong order fails here as a wrong text does.
                if (table.cell(int(r), int(c)) != design::lineCell(rows[r], design::conditions.lineColumns[c].id))
                    return false;
            }
        return true;
    };
    EXPECT_TRUE(eventually(shown)) << "expected " << rows.size() << " rows, got " << table.count();
    EXPECT_TRUE(eventually([&] { return cutTexts(table, design::conditions.lineColumns).empty(); }))
        << ::testing::PrintToString(cutTexts(table, design::conditions.lineColumns));
    // The note is built by the design's own function from the same rows, so the test does not
    // repeat its wording.
    EXPECT_TRUE(eventually([&] {
        return m_program->text(kConditionsNote) == design::conditionsNote(m_files.control, {}, rows);
    })) << "the unreadable line told with its number: " << m_program->text(kConditionsNote);
}

TEST_F(Window, AddWritesALineTypedOrPickedRefusesABadOneAndRemoveTakesTheSelected)
{
    m_program->type(kLineField, L"offline for 10s");
    m_program->click(kAddLine);
    // The file is read straight after the click, without polling: the test relies on the line
    // being written by the time click() returns.
    EXPECT_EQ(contentOf(m_files.control), "offline for 10s\n");
    EXPECT_EQ(m_program->text(kLineField), "") << "the field emptied for the next";

    m_program->type(kLineField, L"paper-out now please");
    m_program->click(kAddLine);
    // The refused line leaves the file as it was, and the note below must contain the reason
    // refusedLine() gives for the same text.
    EXPECT_EQ(contentOf(m_files.control), "offline for 10s\n") << "a refused line is not written";
    const std::string why = refusedLine("paper-out now please");
    EXPECT_NE(m_program->text(kConditionsNote).find(why), std::string::npos)
        << "expected the reason " << why << ", got " << m_program->text(kConditionsNote);

    // The common lines in the face's terms the journal shows, without typing.
    const std::string face = Session(m_files).face();
    // Item 1 of the list stands for commonLines[0], so the list has one item ahead of the common
    // lines. Picking fills the field but does not write; the Add button does that.
    m_program->pick(kCommonLines, 1);
    const std::string picked = design::conditions.commonLines[0].lineFor(face);
    EXPECT_EQ(m_program->text(kLineField), picked);
    m_program->click(kAddLine);
    EXPECT_EQ(contentOf(m_files.control), "offline for 10s\n" + picked + "\n");

    const ListReader table(m_program->control(kLinesTable));
    // Both lines must be listed before the first is selected, or the removal would have the wrong
    // row or none to work on.
    ASSERT_TRUE(eventually([&] { return table.count() == 2; })) << table.count();
    table.select(0);
    m_program->click(kRemoveLine);
    EXPECT_EQ(contentOf(m_files.control), picked + "\n");
    // Column 1 holds the line's text. The line that was second has moved up to row 0.
    EXPECT_TRUE(eventually([&] { return table.count() == 1 && table.cell(0, 1) == picked; }));
}

TEST_F(Window, ASavedStateIsListedAndARestoreAskedForReplacesTheStateFile)
{
    EXPECT_EQ(m_driver->vendaItem(), 33);
    const std::string saved = contentOf(m_files.state);
    m_program->type(kSnapshotName, L"com-um-item");
    // click() returns the message boxes that came up; saving under a new name must ask nothing.
    EXPECT_TRUE(m_program->click(kSaveSnapshot).empty()) << "no box";
    EXPECT_NE(m_program->text(kSnapshotAnswer).find("com-um-item"), std::string::npos)
        << m_program->text(kSnapshotAnswer);
    // The program finds the ready-made states beside itself, not beside this test.
    vprinter::SnapshotPlaces places = vprinter::snapshotPlaces(m_files.state);
    places.shipped = READY_STATES_DIR;
    std::vector<vprinter::SnapshotEntry> entries = vprinter::listSnapshots(places);
    const HWND list = m_program->control(kSnapshotList);
    // The ready-made states count too, so the number matches only with the program's own folder of
    // them put in above.
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), LRESULT(entries.size()));
    // The position among the core's entries serves as the row in the list box. It stays -1 when
    // the saved name is missing, which the check after the loop catches.
    int row = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == "com-um-item")
            row = int(i);
    ASSERT_GE(row, 0) << "the name saved is listed";

    // A second sale makes the state file differ from the saved text, and the line after it proves
    // so; without a difference, a restore that did nothing would pass.
    EXPECT_EQ(m_driver->vendaItem(), 33);
    ASSERT_NE(contentOf(m_files.state), saved);
    ::SendMessageW(list, LB_SETCURSEL, WPARAM(row), 0);
    // LB_SETCURSEL does not tell the parent window of the change, so the restore has to go by the
    // list's selection as it is when the button is clicked.
    const std::vector<robot::Box> boxes = m_program->click(kRestoreSnapshot);
    ASSERT_EQ(boxes.size(), 1u) << "asked first";
    EXPECT_EQ(boxes[0].text, SnapshotList(m_files.state).restoreQuestion("com-um-item"));
    EXPECT_EQ(boxes[0].caption, design::memory.restoreTitle);
    EXPECT_EQ(contentOf(m_files.state), saved) << "the state file replaced";
    const ListReader memory(m_program->control(kMemoryTable));
    EXPECT_TRUE(eventually([&] { return showsMemory(memory, saved); })) << "the memory pane shows it";
}

// The paper's mark stands where the core puts the power cut, read off the
// paper's pixels.
TEST_F(Window, ThePaperMarksWhereThePowerWent)
{
    EXPECT_EQ(m_driver->formaPagamento(), 33);
    EXPECT_EQ(m_driver->vendaItem(), 33);
    EXPECT_EQ(m_driver->pagamento(), 33);
    // Names FechaCupom, so the declared payment form, the sale and the payment before it go
    // through as usual. It must be in place before that call is made.
    ASSERT_EQ(fiscal::os::replaceFile(m_files.control, m_files.control + ".hand", "power-off at FechaCupom#1\n"), "");
    // The answer is left unchecked, since the test is about where the core and the window place
    // the cut afterwards.
    m_driver->fechaCupom();
    Session printer(m_files);
    printer.refresh();
    const std::vector<std::size_t> cuts = printer.powerCuts();
    ASSERT_EQ(cuts.size(), 1u) << "the power went once";
    ASSERT_GT(cuts[0], 0u);

    const HWND paper = m_program->control(kPaperView);
    const RollLook look = testing::paperLook(paper);
    const RollLayout layout(printer.tape(), look.metrics);
    const PowerCutMark mark =
        powerCutMark(printer.tape(), layout, cuts[0], design::paper.powerCutText, design::paper.columns);
    RECT client;
    ::GetClientRect(paper, &client);
    const std::int64_t top = std::max<std::int64_t>(0, layout.height() - client.bottom);
    // The mark's height on the roll less the part scrolled out of view, as for a line of the tape;
    // below zero it would lie above the view.
    const int rule = int(mark.rule - top);
    ASSERT_GE(rule, 0) << "the mark in view";
    // The strip is centred in the paper view: 300 wide in a client area of 500, it starts at 100.
    // In a view narrower than the strip it starts at 0.
    const int left = std::max(0, int(client.right - look.stripWidth()) / 2);
    // Read off the screen: another process's window hands out no pixels.
    const auto redAt = [&](int y) {
        POINT origin{0, 0};
        ::ClientToScreen(paper, &origin);
        const HDC screen = ::GetDC(nullptr);
        int red = 0;
        // Goes along one row of the strip and counts the pixels of exactly the mark's colour.
        // Since they come from the screen, the paper must not be covered by another window.
        for (int x = left; x < left + look.stripWidth(); ++x)
            red += ::GetPixel(screen, origin.x + x, origin.y + y) == colour(design::paper.powerCut);
        ::ReleaseDC(nullptr, screen);
        return red;
    };
    // The rule is dashed, so part of the row stays paper. A quarter is enough: on a strip 300
    // wide, more than 75 pixels.
    EXPECT_TRUE(eventually([&] { return redAt(rule) > look.stripWidth() / 4; }))
        << "a dashed rule in the cut's colour across the strip at row " << rule << ", got "
        << redAt(rule) << " pixels of it";
    // The top row of the line before the cut must have none of the colour, which shows that the
    // mark does not reach up over that printed line.
    EXPECT_EQ(redAt(int(layout.lineTop(cuts[0] - 1) - top)), 0) << "nothing of it over the line's top";
}

}  // namespace
}  // namespace impressora
