/*
 * Holds the window's texts, colours and geometry as constant tables, with small functions that
 * look things up in them or compute from them. The arrays in the unnamed namespace back the spans
 * in the exported constants, so a row reached through `menus`, `panes`, `memory`, `calls` or
 * `conditions` lives in static storage. Geometry starts from a designed rectangle, which placed()
 * adjusts by how much the parent grew; table widths come from fittedWidths(). Looking up a menu
 * item, a pane or a save command that has no entry throws std::logic_error, while the colour and
 * status lookups fall back to a plain value. No function changes state, so they can be called in
 * any order.
 */
#include "impressoradesign.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace impressora::design {
namespace {

using C = Command;

// Every Command has its row here, and menuItem() throws for one that has none, so a new command
// needs a row too. The fourth value is separatorBefore and the fifth linuxOnly, which is why the
// PDF rows spell out a false before their true.
constexpr MenuItem kFileItems[] = {
    {C::OpenCupomtefFolder, "Abrir pasta de cupomtef", "Ctrl+1"},
    {C::OpenKestaFolder, "Abrir pasta de Kesta", "Ctrl+2"},
    {C::OpenOtherFolder, "Abrir outra pasta…", "Ctrl+O"},
    {C::OpenJournal, "Abrir diário…", "Ctrl+J"},
    {C::SaveDocumentPng, "Salvar documento como PNG…", "Ctrl+S", true},
    {C::SaveDocumentText, "Salvar documento como texto…", nullptr},
    {C::SaveDocumentPdf, "Salvar documento como PDF…", nullptr, false, true},
    {C::SaveRollPng, "Salvar rolo como PNG…", nullptr, true},
    {C::SaveRollText, "Salvar rolo como texto…", nullptr},
    {C::SaveRollPdf, "Salvar rolo como PDF…", nullptr, false, true},
    {C::Quit, "Sair", "Ctrl+Q", true},
};

constexpr Menu kMenus[] = {
    {"Arquivo", kFileItems},
};

// Paper on the left, the full height; memory and conditions side by side
// on the right, the calls below them take what the window grows by.
constexpr Pane kPanes[] = {
    {PaneId::Paper, "Papel", {{8, 8, 456, 724}, kTaller}},
    {PaneId::Memory, "Memória fiscal", {{472, 8, 352, 404}}},
    {PaneId::Conditions, "Condições", {{832, 8, 360, 404}}},
    {PaneId::Calls, "Chamadas", {{472, 420, 720, 312}, kGrows}},
};

// Labels fit; values take the rest and are never cut.
constexpr MemoryColumnRow kMemoryColumns[] = {
    {MemoryColumn::Label, "Campo", 80, true},
    {MemoryColumn::Value, "Valor", 0, true},
};

// Times, names and durations fit what they show; arguments and answers
// keep their width, the notes take the rest.
constexpr CallColumnRow kCallColumns[] = {
    {CallColumn::Time, "Hora", 60, true},
    {CallColumn::Function, "Função", 80, true},
    {CallColumn::Arguments, "Argumentos", 160},
    {CallColumn::Answer, "Resposta", 160},
    {CallColumn::Duration, "Duração", 60, true},
    {CallColumn::Notes, "Notas", 0},
};

// The last column has width 0 and also fits: it takes what the others leave, but fittedWidths()
// never makes it narrower than its widest text.
constexpr SummaryColumnRow kSummaryColumns[] = {
    {SummaryColumn::Function, "Função", 120, true},
    {SummaryColumn::Calls, "Chamadas", 60, true},
    {SummaryColumn::Failures, "Falhas", 50, true},
    {SummaryColumn::Shortest, "Mínima", 70, true},
    {SummaryColumn::Median, "Mediana", 70, true},
    {SummaryColumn::Longest, "Máxima", 0, true},
};

// Check boxes 20 pixels high, 28 apart.
constexpr Switch kSwitches[] = {
    {&vprinter::Conditions::paperOut, "Sem papel", {{16, 28, 200, 20}}},
    {&vprinter::Conditions::paperLow, "Pouco papel", {{16, 56, 200, 20}}},
    {&vprinter::Conditions::coverOpen, "Tampa aberta", {{16, 84, 200, 20}}},
    {&vprinter::Conditions::offline, "Fora de linha", {{16, 112, 200, 20}}},
};

// Text has a designed width of 190 but may widen with its content up to kFitMaximum; State then
// gets what remains, and at least kRestMinimum.
constexpr LineColumnRow kLineColumns[] = {
    {LineColumn::Number, "Nº", 36},
    {LineColumn::Text, "Linha", 190, true},
    {LineColumn::State, "Estado", 0},
};

// The scheduled lines most tried, each in both faces' terms. DllQ7 runs
// every command through ExecutaComando: a coupon of two items opens with
// its 1st, sells at the 2nd and 3rd, pays at the 4th and closes at the 5th.
constexpr CommonLine kCommonLines[] = {
    {"Sem papel no 3º item por 2 chamadas", "paper-out at VendaItem#3 for 2 calls",
     "Sem papel no 4º comando (3º item) por 2 chamadas",
     "paper-out at ExecutaComando#4 for 2 calls only ExecutaComando"},
    {"Queda de energia ao fechar o cupom", "power-off at FechaCupom#1",
     "Queda de energia no 5º comando (fecha um cupom de 2 itens)", "power-off at ExecutaComando#5"},
    {"Fechamento lento (3 s)", "slow 3000 only FechaCupom", "Comandos lentos (3 s)",
     "slow 3000 only ExecutaComando"},
    {"Fora de linha por 10 s", "offline for 10s", nullptr, "offline for 10s"},
    {"Falta de papel ao acaso (20%) por 30 chamadas", "paper-out chance 20% seed 7 for 30 calls",
     nullptr, "paper-out chance 20% seed 7 for 30 calls"},
};

constexpr Colour kHighlight = 0xFFF2A8;  // marked lines, calls and moved rows alike

}  // namespace

// Works in two passes, because a column of width 0 can only be sized once all the others are
// known, wherever it stands. With the memory columns at scale 1, a label content of 100 and a
// value content of 150: the label becomes max(80, min(100, 360)) = 100, and in 336 pixels the
// value gets 236. In 200 pixels it would be left 100, is raised to its content of 150, and the
// total of 250 exceeds the table.
std::vector<int> fittedWidths(std::span<const ColumnNeed> columns, int available, double scale)
{
    // Adding 0.5 before the cut rounds to the nearest pixel: 50 at scale 1.25 is 62.5 and becomes
    // 63.
    const auto scaled = [scale](int designed) { return int(designed * scale + 0.5); };
    std::vector<int> widths;
    int taken = 0;
    for (const ColumnNeed &column : columns) {
        int width = 0;
        if (column.width > 0) {
            width = scaled(column.width);
            // The content is already in the layer's pixels, so only the cap is scaled. The
            // designed width is the outer maximum, so it holds even where it exceeds the cap.
            if (column.fits)
                width = std::max(width, std::min(column.content, scaled(kFitMaximum)));
        }
        widths.push_back(width);
        taken += width;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].width > 0)
            continue;
        // Once this column has taken the rest, a second one of width 0 would find nothing left and
        // get the minimum, or its content if it fits.
        int rest = std::max(available - taken, scaled(kRestMinimum));
        if (columns[i].fits)
            rest = std::max(rest, columns[i].content);
        widths[i] = rest;
        taken += rest;
    }
    return widths;
}

std::string caption(std::string_view printerName)
{
    std::string text = kProgramName;
    if (!printerName.empty()) {
        text += kCaptionSeparator;
        text += printerName;
    }
    return text;
}

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to this source file.
const std::span<const Menu> menus = kMenus;

// Searches the menus in order and returns the first match, as a reference into the static table
// that stays valid for the whole run.
const MenuItem &menuItem(Command command)
{
    for (const Menu &menu : menus)
        for (const MenuItem &item : menu.items)
            if (item.command == command)
                return item;
    throw std::logic_error("a command with no menu item");
}

// The document and roll variants of a format share one answer; saveScope() tells them apart. A
// command that saves nothing throws, so callers must pass only save commands.
SaveFormat saveFormat(Command command)
{
    switch (command) {
    case C::SaveDocumentPng:
    case C::SaveRollPng:
        return {"Imagem PNG (*.png)", "png", PaperFormat::Png};
    case C::SaveDocumentText:
    case C::SaveRollText:
        return {"Texto (*.txt)", "txt", PaperFormat::Text};
    case C::SaveDocumentPdf:
    case C::SaveRollPdf:
        return {"Documento PDF (*.pdf)", "pdf", PaperFormat::Pdf};
    default:
        throw std::logic_error("not a save command");
    }
}

// 1366 - (149 + 833) from cupomtef's designed place and width, less the
// frame's allowance: 384 - 8.
const Window window{
    .client = {1200, 740},
    .besideWidth = 376,
    .frameAllowance = 8,
    .smallest = {376, 320},
};

// On a work area 1366 wide starting at x 0, the window is 376 wide at x 990. One narrower than 376
// is filled exactly. Adding workArea.x keeps the result right when the area does not start at 0.
// Nothing is scaled here, so the work area must be in the same units as besideWidth.
Rect defaultOuter(Rect workArea)
{
    const int width = std::min(window.besideWidth, workArea.width);
    return {workArea.x + workArea.width - width, workArea.y, width, workArea.height};
}

// The two directions are handled separately, each by its own pair of anchors. The summary table,
// {8, 224, 704, 80} with kWiderAtBottom, under a growth of 100 by 50 becomes {8, 274, 804, 80}:
// wider, and moved down at the same height.
Rect placed(const Place &place, Size growth)
{
    const Anchors &a = place.anchors;
    Rect r = place.rect;
    // The conditional picks which member the growth is added to: the width when both edges are
    // held, the position when only the far one is. Without the far edge, growth has no effect.
    if (a.right)
        (a.left ? r.width : r.x) += growth.width;
    if (a.bottom)
        (a.top ? r.height : r.y) += growth.height;
    // Only the size is held at zero or more; a place that follows the bottom or right edge can
    // still get a negative position when the parent shrinks far enough.
    r.width = std::max(0, r.width);
    r.height = std::max(0, r.height);
    return r;
}

const std::span<const Pane> panes = kPanes;

// A PaneId added to the enum needs a row in kPanes, or this throws when the pane is first asked
// for.
const Pane &pane(PaneId id)
{
    for (const Pane &p : panes)
        if (p.id == id)
            return p;
    throw std::logic_error("a pane with no design");
}

// The view ends at 694 and the status line starts at 698. The view grows with the pane's height
// and the status line moves down by the same amount, so the gap of 4 stays at any height.
// Designated initialisers must keep the order in which the struct declares its members.
const Paper paper{
    .columns = 48,
    .font = {"Courier New", -13, false},
    .strip = 0xFFFFFF,
    .desk = 0x808080,
    .ink = 0x000000,
    .marked = kHighlight,
    .selected = 0xA8D0FF,
    .powerCut = 0xD00000,
    .powerCutText = "— energia interrompida —",
    .margin = 12,
    .documentGap = 16,
    .lineSpacing = 2,
    .view = {{8, 20, 440, 674}, kTaller},
    .status = {{8, 698, 440, 18}, kAtBottom},
    .following = "Seguindo a impressão",
    .paused = "Seguimento pausado — End retoma",
    .empty = "Nada impresso ainda",
    .pngScale = 1,
};

// These places keep the default anchors, as the memory pane itself does, so they neither move nor
// grow. They fill its height of 404: the snapshots end at 368 and the answer runs from 372 to 400.
const Memory memory{
    .columns = kMemoryColumns,
    .table = {{8, 20, 336, 192}},
    // Two lines: why a state file cannot be read takes more than one.
    .problem = {{8, 216, 336, 36}},
    .changed = kHighlight,
    .indent = 16,
    .nameLabel = {{8, 262, 44, 20}},
    .nameText = "Nome:",
    .nameField = {{52, 258, 176, 24}},
    .save = {{236, 258, 108, 24}},
    .saveText = "Salvar estado",
    .snapshots = {{8, 288, 220, 80}},
    .restore = {{236, 288, 108, 24}},
    .restoreText = "Restaurar",
    .restoreTitle = "Restaurar a memória fiscal",
    .answer = {{8, 372, 336, 28}},
};

// The table takes all growth in height, while the summary's label and table move down below it:
// with 100 more pixels the table is 248 high and the label starts at 306. These inner places are
// designed for a pane of 720 by 312, not for `alone`; at 1184 by 724 the pane has grown by 464 by
// 412 as far as they are concerned.
const Calls calls{
    .columns = kCallColumns,
    .functionLabel = {{8, 24, 48, 20}},
    .functionText = "Função:",
    .functionFilter = {{56, 20, 200, 24}},
    .everyFunction = "Todas",
    .failuresOnly = {{272, 22, 160, 20}},
    .failuresOnlyText = "Só falhas",
    .table = {{8, 52, 704, 148}, kGrows},
    .summaryLabel = {{8, 206, 300, 16}, kAtBottom},
    .summaryText = "Resumo por função",
    .summary = kSummaryColumns,
    .summaryTable = {{8, 224, 704, 80}, kWiderAtBottom},
    .failed = 0xC00000,
    .slow = 0xB06000,
    .running = 0x0000C0,
    .marked = kHighlight,
    .problemPrefix = "Linha do diário ilegível: ",
    .alone = {{8, 8, 1184, 724}, kGrows},
};

// The parts are stacked closely: the delay field starts at 146, so a fifth switch at the usual
// step of 28, at 140, would overlap it. Below, the lines end at 288, the field at 318, the
// drop-down at 348, and the note runs from 354 to 398 in a pane 404 high.
const ConditionsPane conditions{
    .switches = kSwitches,
    .slowLabel = {{16, 148, 110, 20}},
    .slowText = "Lentidão (ms):",
    .slowField = {{128, 146, 100, 24}},
    .slowMaximum = int(kSlowMaximum),
    .note = {{16, 354, 328, 44}},
    .writtenTo = "Arquivo de condições: ",
    .writeFailed = "Não foi possível gravar as condições: ",
    .none = "Só o diário: sem condições",
    .lineColumns = kLineColumns,
    .lines = {{16, 178, 328, 110}},
    .lineField = {{16, 294, 220, 24}},
    .add = {{242, 294, 102, 24}},
    .addText = "Adicionar",
    .remove = {{242, 324, 102, 24}},
    .removeText = "Remover",
    .common = {{16, 324, 220, 24}},
    .commonPrompt = "Condições comuns…",
    .commonLines = kCommonLines,
    .refused = "Linha recusada: ",
};

// The return after the switch only serves a value that is none of the enumerators. With no default
// label, a compiler can still warn when a new tone lacks its case.
std::optional<Colour> callColour(CallTone tone)
{
    switch (tone) {
    case CallTone::Running: return calls.running;
    case CallTone::Failed: return calls.failed;
    case CallTone::Slow: return calls.slow;
    case CallTone::Plain: return std::nullopt;
    }
    return std::nullopt;
}

// Failed calls are not bold; only their colour sets them apart from plain ones.
bool callBold(CallTone tone)
{
    return tone == CallTone::Running || tone == CallTone::Slow;
}

const char *paperStatus(RollStatus status)
{
    switch (status) {
    case RollStatus::Empty: return paper.empty;
    case RollStatus::Following: return paper.following;
    case RollStatus::Paused: return paper.paused;
    }
    return paper.empty;
}

Colour paperTone(PaperTone tone)
{
    switch (tone) {
    case PaperTone::Plain: return paper.strip;
    case PaperTone::Marked: return paper.marked;
    case PaperTone::Selected: return paper.selected;
    }
    return paper.strip;
}

RollText rollText()
{
    return {std::size_t(paper.columns), paper.powerCutText};
}

// textHeight is taken as already measured in device pixels, so only the designed distances are
// scaled. Adding 48 before dividing by 96 rounds to nearest: at 120 dpi a spacing of 2 gives 288 /
// 96 = 3, and a margin of 12 gives 1488 / 96 = 15. The product is formed in 64 bits so that it
// cannot overflow an int.
RollMetrics paperMetrics(int textHeight, int dpi)
{
    const auto scaled = [dpi](int designed) { return int((std::int64_t(designed) * dpi + 48) / 96); };
    return {textHeight + scaled(paper.lineSpacing), scaled(paper.margin), scaled(paper.documentGap)};
}

// The margin in `metrics` is already scaled, so charWidth must be in the same pixels. Characters 8
// wide with a margin of 12 give 48 * 8 + 24 = 408.
int paperStripWidth(int charWidth, const RollMetrics &metrics)
{
    return paper.columns * charWidth + 2 * metrics.margin;
}

Colour lineTone(LineTone tone)
{
    switch (tone) {
    case LineTone::Waiting: return 0x3050A0;
    case LineTone::Active: return 0x007000;
    case LineTone::Spent: return 0x808080;
    case LineTone::Unreadable: return 0xC00000;
    case LineTone::Unread: return 0x000000;
    }
    return 0x000000;
}

std::optional<Colour> memoryTone(MemoryTone tone)
{
    if (tone == MemoryTone::Changed)
        return memory.changed;
    return std::nullopt;
}

// The prompt takes item 0, so the common line at index i is item i + 1. commonLine() undoes that
// shift; the two must change together.
std::vector<std::string> commonChoices(std::string_view face)
{
    std::vector<std::string> choices{conditions.commonPrompt};
    for (const CommonLine &common : conditions.commonLines)
        choices.emplace_back(common.captionFor(face));
    return choices;
}

// The test for zero or less comes first, since a negative item cast to size_t would turn into a
// huge number. Item 3 for "DllQ7" reads index 2 and gives "slow 3000 only ExecutaComando"; with
// five lines, item 6 gives none.
std::optional<std::string> commonLine(int item, std::string_view face)
{
    if (item <= 0 || std::size_t(item) > conditions.commonLines.size())
        return std::nullopt;
    return conditions.commonLines[std::size_t(item - 1)].lineFor(face);
}

// An empty path decides at once: neither the edit nor the unreadable lines are then looked at.
std::string conditionsNote(const std::string &controlPath, const ControlEdit &edit,
                           const std::vector<ControlLineRow> &lines)
{
    if (controlPath.empty())
        return conditions.none;
    // `refused` counts only when `failed` holds a reason; with an empty `failed` the note gives
    // the path whatever `refused` says.
    const std::string said = edit.failed.empty() ? conditions.writtenTo + controlPath
                             : edit.refused      ? conditions.refused + edit.failed
                                                 : conditions.writeFailed + edit.failed;
    // What cannot be read first: the path is there to be looked up.
    const std::string problems = lineProblems(lines);
    return problems.empty() ? said : problems + "\n" + said;
}

std::string conditionsNote(const ConditionsScreen &screen)
{
    return conditionsNote(screen.controlPath(), screen.lastEdit(), screen.lines().rows());
}

// The comparison is exact, case included, so any other spelling gets the Dllmarv3 caption.
const char *CommonLine::captionFor(std::string_view face) const
{
    return face == "DllQ7" && dllq7Caption != nullptr ? dllq7Caption : caption;
}

// Unlike the caption, the line has no fallback: each row must fill in `dllq7` even where it equals
// `dllmarv3`, because commonLine() builds a string from this pointer.
const char *CommonLine::lineFor(std::string_view face) const
{
    return face == "DllQ7" ? dllq7 : dllmarv3;
}

const Saving saving{
    .documentName = "documento",
    .rollName = "rolo",
    .nothing = "Nada impresso ainda para salvar.",
    .failed = "Não foi possível salvar: ",
    .tooLarge = "o rolo é grande demais para uma imagem; salve-o como texto ou PDF",
    .pdfPageHeight = 1123,
};

const Opening opening{
    .chooseTitle = "Abrir impressora",
    .chooseText = "Qual impressora virtual mostrar?",
    .otherFolder = "Outra pasta…",
    .journalFilter = "Diários (*.txt *.log);;Todos os arquivos (*)",
    .journalAlone = "Só o diário",
    .cannotOpen = "Não foi possível abrir: ",
    .notFound = "A pasta ainda não existe: ",
};

// SaveRollText gives "rolo.txt". A command that is no save throws from saveScope() before any name
// is built.
std::string offeredName(Command command)
{
    const char *name = saveScope(command) == SaveScope::Document ? saving.documentName : saving.rollName;
    return std::string(name) + "." + saveFormat(command).extension;
}

// Lists the same six commands as saveFormat(); a new save command must be added to both, or
// offeredName() throws for it.
SaveScope saveScope(Command command)
{
    switch (command) {
    case C::SaveDocumentPng:
    case C::SaveDocumentText:
    case C::SaveDocumentPdf:
        return SaveScope::Document;
    case C::SaveRollPng:
    case C::SaveRollText:
    case C::SaveRollPdf:
        return SaveScope::Roll;
    default:
        throw std::logic_error("not a save command");
    }
}

bool paneShown(PaneId id, bool journalAlone)
{
    return !journalAlone || id == PaneId::Calls;
}

// With a journal alone, the other panes still get their ordinary place here; paneShown() is what
// says they are hidden.
const Place &panePlace(PaneId id, bool journalAlone)
{
    return journalAlone && id == PaneId::Calls ? calls.alone : pane(id).place;
}

// A command not listed here falls under the default and is disabled while a journal is open alone,
// so a new one that needs no paper must be added to the list.
bool commandEnabled(Command command, bool journalAlone)
{
    switch (command) {
    case C::OpenCupomtefFolder:
    case C::OpenKestaFolder:
    case C::OpenOtherFolder:
    case C::OpenJournal:
    case C::Quit:
        return true;
    default:
        return !journalAlone;  // the saves: a journal alone has no paper
    }
}

}  // namespace impressora::design
