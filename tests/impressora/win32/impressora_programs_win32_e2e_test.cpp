// ImpressoraVirtual.exe open on the printer folder of the real cupomtef.exe
// and Kesta.exe under Wine while the robot drives them as their own tests
// do; the window is read and clicked from outside. What each pane must show
// is what the core makes of the same files.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "calls.h"
#include "conditions.h"
#include "controlids.h"
#include "memoryview.h"
#include "printerfolder.h"
#include "programrun.h"
#include "rolllayout.h"
#include "tape.h"
#include "utf16_win32.h"
#include "viewerdesign.h"
#include "windowreading.h"
#ifdef BESIDE_KESTA
#include "kestasale.h"
#include "princdesign.h"
#include "returncodes.h"
#else
#include "cupomtefsale.h"
#include "unit1design.h"
#endif

namespace viewer {
namespace {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;
using fiscal::test::Outcome;
using namespace viewer::win32;
using fiscal::test::ProgramRun;
using testing::columnOf;
using testing::contentOf;
using testing::eventually;
using testing::ListReader;

// The window started on the program's folder, the program's driver and the
// window on the same four files.
class Beside {
public:
    explicit Beside(ProgramRun &run) : files(filesInFolder(narrow(run.folder())))
    {
        const std::map<std::wstring, std::wstring> settings = {
            {L"VIRTUAL_PRINTER_TAPE", wide(files.tape)},
            {L"VIRTUAL_PRINTER_JOURNAL", wide(files.journal)},
            {L"VIRTUAL_PRINTER_STATE", wide(files.state)},
            {L"VIRTUAL_PRINTER_CONTROL", wide(files.control)}};
        for (const auto &[name, value] : settings)
            run.env(name, value);
        window = std::make_unique<robot::Program>(IMPRESSORA_PATH, settings, std::wstring(),
                                                  std::vector<std::wstring>{run.folder()});
        window->waitForWindow(wide(look::caption(files.name)));
    }
    ~Beside() { window->close(); }

    Calls journalCalls() const
    {
        Calls calls;
        calls.append(contentOf(files.journal));
        return calls;
    }

    // Every call of the journal a row, with its decoded answer and its notes.
    void expectEachCallShown() const
    {
        const Calls expected = journalCalls();
        ASSERT_GT(expected.count(), 0u) << "the program's calls are in the journal";
        const ListReader table(window->control(kCallsTable));
        ASSERT_TRUE(eventually([&] {
            return std::size_t(table.count()) == expected.count() &&
                   table.cell(table.count() - 1, columnOf(look::CallColumn::Answer)) ==
                       expected.row(expected.count() - 1, 0).answer;
        })) << "expected " << expected.count() << " rows, got " << table.count();
        for (std::size_t i = 0; i < expected.count(); ++i) {
            const CallRow row = expected.row(i, 0);
            const int item = int(i);
            EXPECT_EQ(table.cell(item, columnOf(look::CallColumn::Function)), row.function) << i;
            EXPECT_EQ(table.cell(item, columnOf(look::CallColumn::Arguments)), row.arguments) << i;
            EXPECT_EQ(table.cell(item, columnOf(look::CallColumn::Answer)), row.answer) << i;
            EXPECT_EQ(table.cell(item, columnOf(look::CallColumn::Notes)), row.notes) << i;
        }
    }

    // The fiscal memory as the state file holds it, its COO among the rows.
    void expectMemoryShown() const
    {
        MemoryView memory;
        memory.update(contentOf(files.state), false);
        std::optional<std::size_t> coo;
        for (std::size_t i = 0; i < memory.rows().size(); ++i)
            if (memory.rows()[i].label == "COO")
                coo = i;
        ASSERT_TRUE(coo) << "the state file gives a COO";
        const ListReader table(window->control(kMemoryTable));
        const auto shown = [&] {
            for (std::size_t i = 0; i < memory.rows().size(); ++i)
                if (int(i) >= table.count() || table.cell(int(i), 1) != memory.rows()[i].value)
                    return false;
            return true;
        };
        EXPECT_TRUE(eventually(shown)) << "the memory as the state file holds it";
        EXPECT_EQ(table.cell(int(*coo), 1), memory.rows()[*coo].value) << "the COO";
    }

    // Clicks the first line that the first call `matches` printed, the roll
    // scrolled to its top, and expects that call's row selected.
    void expectLineSelectsCall(const std::function<bool(const CallRow &)> &matches) const
    {
        const Calls calls = journalCalls();
        std::optional<std::size_t> call;
        for (std::size_t i = 0; i < calls.count() && !call; ++i)
            if (matches(calls.row(i, 0)))
                call = i;
        ASSERT_TRUE(call) << "the journal holds the call";
        const auto printed = calls.printed(*call);
        ASSERT_TRUE(printed) << "the journal says what the call printed";
        Tape tape;
        tape.append(contentOf(files.tape));
        const std::size_t line = tape.lineAtOffset(printed->first);
        ASSERT_LT(line, tape.lineCount());

        const HWND paper = window->control(kPaperView);
        const win32::RollLook look = testing::paperLook(paper);
        const RollLayout layout(tape, look.metrics);
        RECT client;
        ::GetClientRect(paper, &client);
        // From the top, whole lines down until the line is in view; the
        // printing has ended, so nothing moves the roll meanwhile.
        ::SendMessageW(paper, WM_VSCROLL, SB_TOP, 0);
        std::int64_t top = 0;
        const std::int64_t height = look.metrics.lineHeight;
        while (layout.lineTop(line) + height - top > client.bottom) {
            ::SendMessageW(paper, WM_VSCROLL, SB_LINEDOWN, 0);
            top += height;
        }
        const std::int64_t y = layout.lineTop(line) - top + height / 2;
        ::PostMessageW(paper, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, int(y)));
        ::PostMessageW(paper, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, int(y)));
        const ListReader table(window->control(kCallsTable));
        EXPECT_TRUE(eventually([&] { return table.selected() == int(*call); }))
            << "expected row " << *call << " selected, got " << table.selected();
    }

    bool paperOutInControlFile() const { return parseConditions(contentOf(files.control)).paperOut; }

    PrinterFiles files;
    std::unique_ptr<robot::Program> window;
};

#ifndef BESIDE_KESTA
ProgramRun cupomtef()
{
    return {CUPOMTEF_PATH, L"Emitindo o Cupom Fiscal com Comprovante TEF",
            fiscal::test::designNames(cupomtef::unit1Design)};
}

TEST(WindowBesideCupomtef, ShowsTheWholeSaleItsMemoryAndLinksTheItemLineToItsCall)
{
    ProgramRun run = cupomtef();
    const Beside beside(run);
    const Outcome outcome = run.run(fiscal::expected::kCupomtefWholeSale);
    ASSERT_EQ(outcome.failure, "");
    beside.expectEachCallShown();
    beside.expectMemoryShown();
    beside.expectLineSelectsCall([](const CallRow &row) {
        return row.function == "DLLQ7_ExecutaComando" &&
               row.arguments.find("\"VendeItem\"") != std::string::npos;
    });
}

#else
ProgramRun kesta()
{
    return {KESTA_PATH, L"Kesta-4QMW", fiscal::test::designNames(kesta::princDesign)};
}

std::string kestaBox(std::int32_t code)
{
    std::string text;
    kesta::TraduzRetorno(code, text);
    return R"(box none "Kesta" ")" + text + "\"";
}

TEST(WindowBesideKesta, ShowsEveryActionItsMemoryAndLinksTheItemLineToItsCall)
{
    ProgramRun run = kesta();
    const Beside beside(run);
    for (const auto &script : {std::span<const char *const>(fiscal::expected::kKestaWholeSale),
                               std::span<const char *const>(fiscal::expected::kKestaEveryAction)})
        ASSERT_EQ(run.run(script).failure, "");
    beside.expectEachCallShown();
    beside.expectMemoryShown();
    beside.expectLineSelectsCall([](const CallRow &row) { return row.function == "VendaItem"; });
}

TEST(WindowBesideKesta, PaperOutSwitchedInTheWindowStopsTheSaleUntilSwitchedOff)
{
    ProgramRun run = kesta();
    const Beside beside(run);
    const std::size_t paperOut = 0;
    ASSERT_EQ(look::conditions.switches[paperOut].condition, &Conditions::paperOut);
    const int id = beside.window->controlWithText(look::conditions.switches[paperOut].text);
    ASSERT_EQ(id, kFirstSwitch + int(paperOut)) << "the switch shows its designed text";
    const std::initializer_list<const char *> sale = {"click Button1", "click Button8", "quit"};

    beside.window->click(id);
    ASSERT_TRUE(eventually([&] { return beside.paperOutInControlFile(); }))
        << "switched on, the control file says paper out";
    Outcome outcome = run.run(sale);
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log, (std::vector<std::string>{kestaBox(0), kestaBox(87)}));
    const Calls stopped = beside.journalCalls();
    ASSERT_GT(stopped.count(), 0u);
    const CallRow refused = stopped.row(stopped.count() - 1, 0);
    EXPECT_EQ(refused.function, "VendaItem");
    EXPECT_NE(refused.notes.find("paper-out"), std::string::npos)
        << "the journal notes the condition: " << refused.notes;
    beside.expectEachCallShown();

    beside.window->click(id);
    ASSERT_TRUE(eventually([&] { return !beside.paperOutInControlFile(); }))
        << "switched off again";
    outcome = run.run(sale);
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.log, (std::vector<std::string>{kestaBox(0), kestaBox(33)}))
        << "printing goes on";
    beside.expectEachCallShown();
}

#endif

}  // namespace
}  // namespace viewer
