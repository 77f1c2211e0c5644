// The virtual printer's window as designed: its caption, menu, the four
// panes and what each holds, every text in Portuguese, places and sizes in
// designed pixels at 96 dots per inch. Both window layers build the window
// from this and keep no texts or layout of their own.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "callstable.h"
#include "conditionsscreen.h"
#include "control.h"
#include "controllines.h"
#include "controllinestable.h"
#include "design.h"
#include "savecover.h"
#include "memorytable.h"
#include "rollscreen.h"

namespace impressora::design {

using ::design::Colour;
using ::design::Font;
using ::design::Rect;
using ::design::Size;

// "Impressora virtual — <printer name>"; with no printer open the name alone.
inline constexpr const char *kProgramName = "Impressora virtual";
inline constexpr const char *kCaptionSeparator = " — ";
std::string caption(std::string_view printerName);

// What the menu runs.
enum class Command {
    OpenCupomtefFolder,
    OpenKestaFolder,
    OpenOtherFolder,
    OpenJournal,
    SaveDocumentPng,
    SaveDocumentText,
    SaveDocumentPdf,
    SaveRollPng,
    SaveRollText,
    SaveRollPdf,
    Quit,
};

struct MenuItem {
    Command command;
    const char *text;        // UTF-8; "…" when it asks for more
    const char *shortcut;    // "Ctrl+O", or nullptr
    bool separatorBefore = false;
    bool linuxOnly = false;  // PDF: Qt writes it, Win32 has no writer
};

struct Menu {
    const char *title;  // "Arquivo"
    std::span<const MenuItem> items;
};

extern const std::span<const Menu> menus;
// The menu item running `command`.
const MenuItem &menuItem(Command command);

// What a save writes, for the file dialog.
struct SaveFormat {
    const char *filter;     // "Imagem PNG (*.png)"
    const char *extension;  // "png"
    PaperFormat format;
};
SaveFormat saveFormat(Command command);
// The file name a save offers: "documento.png", "bobina.txt".
std::string offeredName(Command command);

struct Window {
    Size client;  // designed inner size below the menu; a smaller window scrolls
    // Outer width, frame included, of the window where it opens when no place
    // is given: the right-hand side of the work area, its full height. Beside
    // cupomtef at its designed place on a 1366-pixel-wide screen it leaves
    // `frameAllowance` for the frame around the program's designed size.
    int besideWidth;
    int frameAllowance;
    Size smallest;  // outer, frame included; the window scrolls below its client size
};
extern const Window window;

// The window's outer rectangle, frame included, when no place is given, in
// a work area (the screen less its task bar or panels).
Rect defaultOuter(Rect workArea);

// Which of its parent's edges a place keeps its distance to when the window
// is resized (as designed anchors): left and top only, it stays as it is.
struct Anchors {
    bool left = true, top = true, right = false, bottom = false;
};
inline constexpr Anchors kStays{};
inline constexpr Anchors kGrows{true, true, true, true};
inline constexpr Anchors kTaller{true, true, false, true};
inline constexpr Anchors kWiderAtBottom{true, false, true, true};
inline constexpr Anchors kAtBottom{true, false, false, true};

struct Place {
    Rect rect;
    Anchors anchors = kStays;
};

// Where `place` lies once its parent has grown by `growth` beyond its
// designed size (less than nothing: shrunk), in the units of both: kept to
// the right or bottom edge only, it moves with it; to both, it grows, to no
// less than nothing.
Rect placed(const Place &place, Size growth);

enum class PaneId { Paper, Memory, Calls, Conditions };

struct Pane {
    PaneId id;
    const char *title;  // the group's caption
    Place place;        // in the client area
};
extern const std::span<const Pane> panes;
const Pane &pane(PaneId id);

// ---- Paper: the tape as a roll.
struct Paper {
    int columns;        // 48, as the printer prints
    Font font;          // monospace
    Colour strip;       // the paper
    Colour desk;        // around it
    Colour ink;
    Colour marked;      // lines the selected call printed
    Colour selected;    // the selected line
    Colour powerCut;    // the rule drawn where the power went
    const char *powerCutText;  // on that rule
    int margin;         // paper to text, either side
    int documentGap;    // desk between two documents
    int lineSpacing;    // extra pixels between lines
    Place view;          // in the pane
    Place status;        // below the view: following or paused
    const char *following;  // while it follows the printing
    const char *paused;     // after a scroll up
    const char *empty;      // no tape yet
    int pngScale;       // a saved picture's pixels a designed pixel
};
extern const Paper paper;
// The status line's words, a line's background on the paper, and what the
// roll needs of the paper's texts.
const char *paperStatus(RollStatus status);
Colour paperTone(PaperTone tone);
RollText rollText();
// The roll's rows under a face `textHeight` pixels high, the designed
// spacing scaled to `dpi`; and the strip's width for characters
// `charWidth` wide: the columns and a margin either side.
RollMetrics paperMetrics(int textHeight, int dpi);
int paperStripWidth(int charWidth, const RollMetrics &metrics);

// ---- How a table's columns share its width. A column that fits is as wide
// as the widest text it shows (its title included), never narrower than
// designed nor wider than kFitMaximum; another keeps its designed width; the
// column of width 0 takes what is left, and when it fits too, at least its
// widest text (the table then scrolls sideways rather than cut it).
inline constexpr int kFitMaximum = 360;  // designed pixels
inline constexpr int kRestMinimum = 60;  // designed pixels
struct ColumnNeed {
    int width;    // designed pixels, as the column's row gives it
    bool fits;
    int content;  // the widest text shown, in the layer's pixels, padding included
};
// The columns' widths in the layer's pixels: `available` is the table's
// inner width and `scale` the layer's pixels per designed pixel.
std::vector<int> fittedWidths(std::span<const ColumnNeed> columns, int available, double scale = 1);

// ---- Fiscal memory.
using impressora::MemoryColumn;
struct MemoryColumnRow {
    MemoryColumn id;
    const char *title;
    int width;  // designed pixels; 0: takes what is left
    bool fits = false;
};
using Column = MemoryColumnRow;
struct Memory {
    std::span<const MemoryColumnRow> columns;  // label, value
    Place table;
    Place problem;                     // below the table: why it cannot be read, in the core's words
    Colour changed;                   // background of rows the last change moved
    int indent;                       // a nested row's label, per depth
    // Saved states: a name and "Salvar estado"; the names saved and
    // "Restaurar" (after a box asks to confirm); what the last one answered.
    Place nameLabel;
    const char *nameText;             // "Nome:"
    Place nameField;
    Place save;
    const char *saveText;             // "Salvar estado"
    Place snapshots;                  // a list of the names
    Place restore;
    const char *restoreText;          // "Restaurar"
    const char *restoreTitle;         // the confirming box's caption
    Place answer;                     // what the save or restore answered
};
extern const Memory memory;
// A memory row's background by its tone; none: the table's own.
std::optional<Colour> memoryTone(MemoryTone tone);

// ---- Calls.
using impressora::CallColumn;
struct CallColumnRow {
    CallColumn id;
    const char *title;
    int width;  // 0: takes what is left
    bool fits = false;
};
using impressora::SummaryColumn;
struct SummaryColumnRow {
    SummaryColumn id;
    const char *title;
    int width;
    bool fits = false;
};
struct Calls {
    std::span<const CallColumnRow> columns;
    Place functionLabel;
    const char *functionText;   // "Função:"
    Place functionFilter;        // a combo box, first item everyFunction
    const char *everyFunction;  // "Todas"
    Place failuresOnly;          // a check box
    const char *failuresOnlyText;
    Place table;
    Place summaryLabel;
    const char *summaryText;
    std::span<const SummaryColumnRow> summary;
    Place summaryTable;
    Colour failed, slow, running;  // a row's text colour
    Colour marked;                 // the call that printed the selected line
    const char *problemPrefix;     // a journal line that could not be read
    Place alone;                   // the pane's place when a journal is open alone
};
extern const Calls calls;
// A call's row text colour by its tone (none: the table's own), and
// whether it shows bold.
std::optional<Colour> callColour(CallTone tone);
bool callBold(CallTone tone);

// ---- Conditions: switches over the control file.
// A scheduled line offered ready-made, in each face's function names.
struct CommonLine {
    const char *caption;       // as offered for Dllmarv3
    const char *dllmarv3;      // the control line written
    const char *dllq7Caption;  // nullptr: the same caption
    const char *dllq7;
    // For the face the journal shows ("DllQ7", "Dllmarv3"; any other: Dllmarv3's).
    const char *captionFor(std::string_view face) const;
    const char *lineFor(std::string_view face) const;
};
using impressora::LineColumn;
struct LineColumnRow {
    LineColumn id;
    const char *title;
    int width;  // 0: takes what is left
    bool fits = false;
};
struct Switch {
    bool vprinter::Conditions::*condition;
    const char *text;
    Place place;  // a check box in the pane
};
struct ConditionsPane {
    std::span<const Switch> switches;
    Place slowLabel;
    const char *slowText;       // "Lentidão (ms):"
    Place slowField;             // a spin box
    int slowMaximum;            // milliseconds, the core's kSlowMaximum
    Place note;                  // below: the control file's path or why it failed
    const char *writtenTo;      // before the path
    const char *writeFailed;    // before the reason
    const char *none;           // journal alone: no control file
    // The control file's lines and their states, one row each.
    std::span<const LineColumnRow> lineColumns;
    Place lines;
    Place lineField;             // a line typed
    Place add;
    const char *addText;        // "Adicionar"
    Place remove;
    const char *removeText;     // "Remover": the selected line
    Place common;                // a drop-down: the prompt, then the common lines
    const char *commonPrompt;
    std::span<const CommonLine> commonLines;
    const char *refused;        // before why a line was not added or removed
};
extern const ConditionsPane conditions;
// A control line's row colour by its tone.
Colour lineTone(LineTone tone);
using impressora::lineCell;
// The common lines' drop-down for `face`: the prompt, then each caption.
std::vector<std::string> commonChoices(std::string_view face);
// The line item `item` of that drop-down writes; none for the prompt.
std::optional<std::string> commonLine(int item, std::string_view face);
// The note beneath the conditions: the lines that cannot be read, then
// where they are written (none: a journal alone), else why the last edit
// failed (`refused`: a line not taken, before anything was written).
std::string conditionsNote(const std::string &controlPath, const ControlEdit &edit,
                           const std::vector<ControlLineRow> &lines);
// The note for the printer and the last edit as `screen` has them.
std::string conditionsNote(const ConditionsScreen &screen);

// ---- Saving a document or the roll.
struct Saving {
    const char *documentName;  // the file name offered, before its extension
    const char *rollName;
    const char *nothing;       // no document printed yet
    const char *failed;        // before why
    const char *tooLarge;      // a picture larger than one can be
    int pdfPageHeight;         // designed pixels of a PDF page (A4's height)
};
extern const Saving saving;
// What a save command covers: a document or the roll.
SaveScope saveScope(Command command);

// ---- Opening.
struct Opening {
    const char *chooseTitle;     // the dialog offering the known folders
    const char *chooseText;
    const char *otherFolder;     // its button for any other folder
    const char *journalFilter;   // "Diários (*.txt)"
    const char *journalAlone;    // a tap's journal on its own: only the calls
    const char *cannotOpen;      // before why
    const char *notFound;        // the known folder does not exist yet
};
extern const Opening opening;

// ---- A journal opened alone: the calls pane alone, in the whole window,
// and no paper to save.
bool paneShown(PaneId id, bool journalAlone);
const Place &panePlace(PaneId id, bool journalAlone);
bool commandEnabled(Command command, bool journalAlone);

}  // namespace impressora::design
