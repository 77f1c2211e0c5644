// ImpressoraVirtual.exe open on the printer folder of the real cupomtef.exe
// and Kesta.exe under Wine while the robot drives them as their own tests
// do; the window is read and clicked from outside. What each pane must show
// is what the core makes of the same files.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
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
#include "impressoradesign.h"
#include "windowreading.h"
#ifdef BESIDE_KESTA
#include "kestasale.h"
#include "princdesign.h"
#include "returncodes.h"
#else
#include "cupomtefsale.h"
#include "unit1design.h"
#endif

namespace impressora {
namespace {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;
using fiscal::test::Outcome;
using namespace impressora::win32;
using fiscal::test::ProgramRun;
using testing::columnOf;
using testing::contentOf;
using testing::eventually;
using testing::clickLine;
using testing::ListReader;

// The window started on the program's folder, the program's driver and the
// window on the same four files.
class Beside {
public:
    explicit Beside(ProgramRun &program) : run(program), files(filesInFolder(narrow(run.folder())))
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
        window->waitForWindow(wide(design::caption(files.name)));
    }
    ~Beside() { window->close(); }

    Calls journalCalls() const
    {
        Calls calls;
        calls.append(contentOf(files.journal));
        return calls;
    }

    // Every call of the journal a row, with its decoded answer and its
    // notes; the rows before `from` were seen before and are not read again.
    void expectEachCallShown(std::size_t from = 0) const
    {
        const Calls expected = journalCalls();
        ASSERT_GT(expected.count(), 0u) << "the program's calls are in the journal";
        const ListReader table(window->control(kCallsTable));
        ASSERT_TRUE(eventually([&] {
            return std::size_t(table.count()) == expected.count() &&
                   table.cell(table.count() - 1, columnOf(design::CallColumn::Answer)) ==
                       expected.row(expected.count() - 1, 0).answer;
        })) << "expected " << expected.count() << " rows, got " << table.count();
        for (std::size_t i = from; i < expected.count(); ++i) {
            const CallRow row = expected.row(i, 0);
            const int item = int(i);
            EXPECT_EQ(table.cell(item, columnOf(design::CallColumn::Function)), row.function) << i;
            EXPECT_EQ(table.cell(item, columnOf(design::CallColumn::Arguments)), row.arguments) << i;
            EXPECT_EQ(table.cell(item, columnOf(design::CallColumn::Answer)), row.answer) << i;
            EXPECT_EQ(table.cell(item, columnOf(design::CallColumn::Notes)), row.notes) << i;
        }
    }

    // The fiscal memory as the core reads the state file now: every row's
    // label and value, the COO among them.
    void expectMemoryShown() const
    {
        MemoryView memory;
        memory.update(contentOf(files.state), false);
        const auto &rows = memory.rows();
        ASSERT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [](const MemoryRow &row) { return row.label == "COO"; }))
            << "the state file gives a COO";
        const ListReader table(window->control(kMemoryTable));
        const auto label = [&](int item) {
            const std::string text = table.cell(item, 0);
            return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
        };
        const auto shown = [&] {
            if (std::size_t(table.count()) != rows.size())
                return false;
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (label(int(i)) != rows[i].label || table.cell(int(i), 1) != rows[i].value)
                    return false;
            return true;
        };
        if (eventually(shown))
            return;
        ASSERT_EQ(std::size_t(table.count()), rows.size()) << "memory rows";
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(label(int(i)) + " " + table.cell(int(i), 1), rows[i].label + " " + rows[i].value)
                << "memory row " << i;
    }

    // Each document of the tape from `first` on, selected by a click on its
    // first line and saved from the window, holds the tape's lines of it.
    void expectDocumentsShown(std::size_t first)
    {
        const std::string tapeText = contentOf(files.tape);
        Tape tape;
        tape.append(tapeText);
        const HWND paper = window->control(kPaperView);
        for (std::size_t d = first; d < tape.documentCount(); ++d) {
            const Document &document = tape.document(d);
            const std::string expected = tape.text(document.firstLine, document.lineCount);
            std::string saved;
            // The window may not have read the newest lines yet: again until it has.
            const bool shown = eventually([&] {
                clickLine(paper, tape, document.firstLine);
                const std::wstring path =
                    run.folder() + L"\\piece-" + std::to_wstring(++m_saves) + L".txt";
                const std::string problem =
                    testing::saveThroughDialog(window->window(), design::Command::SaveDocumentText, path);
                saved = problem.empty() ? contentOf(narrow(path)) : problem;
                return saved == expected;
            });
            EXPECT_TRUE(shown) << "document " << d << " (" << document.title << ") saved as\n"
                               << saved << "\nexpected\n" << expected;
        }
    }

    // After each step of a script: the calls so far, the memory as the state
    // file holds it, and every document the step printed or went on with.
    std::function<void(std::size_t)> eachStep(std::span<const char *const> script)
    {
        return [this, script](std::size_t step) {
            SCOPED_TRACE(std::string("after \"") + script[step] + "\"");
            const std::size_t calls = journalCalls().count();
            if (calls == 0)
                return;  // nothing called yet
            // The last row seen may have been a running call.
            expectEachCallShown(m_callsSeen > 0 ? m_callsSeen - 1 : 0);
            m_callsSeen = calls;
            expectMemoryShown();
            const std::string printed = contentOf(files.tape);
            if (printed.size() == m_tapeSeen)
                return;  // nothing printed
            m_tapeSeen = printed.size();
            Tape tape;
            tape.append(printed);
            ASSERT_GT(tape.documentCount(), 0u) << "printed lines make a document";
            expectDocumentsShown(std::min(m_openDocument, tape.documentCount() - 1));
            m_openDocument = tape.documentCount() - 1;
        };
    }

    // Clicks the first line that the first call `matches` printed and
    // expects that call's row selected.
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
        // The printing has ended, so nothing moves the roll meanwhile.
        clickLine(window->control(kPaperView), tape, line);
        const ListReader table(window->control(kCallsTable));
        EXPECT_TRUE(eventually([&] { return table.selected() == int(*call); }))
            << "expected row " << *call << " selected, got " << table.selected();
    }

    bool paperOutInControlFile() const { return parseConditions(contentOf(files.control)).paperOut; }

    ProgramRun &run;
    PrinterFiles files;
    std::unique_ptr<robot::Program> window;

private:
    std::size_t m_openDocument = 0;  // the newest document after the last step
    std::size_t m_callsSeen = 0;
    std::size_t m_tapeSeen = 0;
    int m_saves = 0;
};

#ifndef BESIDE_KESTA
ProgramRun cupomtef()
{
    return {CUPOMTEF_PATH, L"Emitindo o Cupom Fiscal com Comprovante TEF",
            fiscal::test::designNames(cupomtef::unit1Design)};
}

TEST(WindowBesideCupomtef, ShowsEachStepOfTheSaleItsMemoryAndLinksTheItemLineToItsCall)
{
    ProgramRun run = cupomtef();
    Beside beside(run);
    const std::span<const char *const> sale(fiscal::expected::kCupomtefWholeSale);
    const Outcome outcome = run.run(sale, beside.eachStep(sale));
    ASSERT_EQ(outcome.failure, "");
    beside.expectEachCallShown();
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

TEST(WindowBesideKesta, ShowsEachActionItsMemoryAndLinksTheItemLineToItsCall)
{
    ProgramRun run = kesta();
    Beside beside(run);
    for (const auto &script : {std::span<const char *const>(fiscal::expected::kKestaWholeSale),
                               std::span<const char *const>(fiscal::expected::kKestaEveryAction)})
        ASSERT_EQ(run.run(script, beside.eachStep(script)).failure, "");
    beside.expectEachCallShown();
    beside.expectLineSelectsCall([](const CallRow &row) { return row.function == "VendaItem"; });
}

TEST(WindowBesideKesta, PaperOutSwitchedInTheWindowStopsTheSaleUntilSwitchedOff)
{
    ProgramRun run = kesta();
    const Beside beside(run);
    const std::size_t paperOut = 0;
    ASSERT_EQ(design::conditions.switches[paperOut].condition, &Conditions::paperOut);
    const int id = beside.window->controlWithText(design::conditions.switches[paperOut].text);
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
}  // namespace impressora
