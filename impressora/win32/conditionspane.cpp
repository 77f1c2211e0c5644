/*
 * Turns what the user does in the pane's controls into calls on m_screen, and draws m_screen's
 * answers back into the controls. The constructor makes the controls, setPrinter gives m_screen
 * its printer, and show fills the switches, field, table and note from it. Messages come in
 * through command, notify and scrolled, whose results tell the window whether to ask the next
 * pane. The table keeps no text of its own: displayInfo and customDraw fetch each cell and colour
 * from m_screen while it paints.
 */
#include "conditionspane.h"

#include <cwchar>

#include "controlids.h"
#include "rolldrawing.h"
#include "utf16_win32.h"

namespace impressora::win32 {

using fiscal::os::win32::narrow;
using fiscal::os::win32::wide;

// Static, because the window collects these rows for its layout before the pane exists; the
// constructor then creates the controls from the same rows. The slowness's arrows are not among
// them: the constructor makes them and placed positions them.
std::vector<ControlRow> ConditionsPane::rows()
{
    using design::PaneId;
    const design::ConditionsPane &design = design::conditions;
    std::vector<ControlRow> rows;
    for (std::size_t i = 0; i < design.switches.size(); ++i) {
        const design::Switch &each = design.switches[i];
        // The ID carries the index: the third switch gets 1100 + 2 = 1102, and command subtracts
        // kFirstSwitch to get 2 back. IDs from kFirstPane (1200) on belong to the group boxes, so
        // the switches must stay below it.
        rows.push_back({kFirstSwitch + int(i), WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                        each.text, PaneId::Conditions, each.place});
    }
    rows.push_back({kSlowLabel, WC_STATICW, kChild | SS_LEFT, design.slowText, PaneId::Conditions,
                    design.slowLabel});
    rows.push_back({kSlowField, WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL,
                    "", PaneId::Conditions, design.slowField});
    rows.push_back({kLinesTable, WC_LISTVIEWW, kList, "", PaneId::Conditions, design.lines});
    rows.push_back({kLineField, WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "",
                    PaneId::Conditions, design.lineField});
    rows.push_back({kAddLine, WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, design.addText,
                    PaneId::Conditions, design.add});
    // Without CBS_SORT the choices stay in the order they were added, which picked relies on when
    // it passes the selected index to design::commonLine.
    rows.push_back({kCommonLines, WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                    "", PaneId::Conditions, design.common});
    rows.push_back({kRemoveLine, WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, design.removeText,
                    PaneId::Conditions, design.remove});
    rows.push_back({kConditionsNote, WC_STATICW, kChild | SS_LEFT, "", PaneId::Conditions, design.note});
    return rows;
}

ConditionsPane::ConditionsPane(const PaneParent &parent) : m_parent(parent)
{
    createControls(parent, rows());
    // Made without a size, as placed attaches it to the field later. UDS_SETBUDDYINT has it write
    // its number into the field, and UDS_NOTHOUSANDS keeps separators out: slowChanged would read
    // "1.000" as 1.
    const HWND spin = ::CreateWindowExW(
        0, UPDOWN_CLASSW, L"", kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
        0, 0, 0, 0, parent.window, reinterpret_cast<HMENU>(INT_PTR(kSlowSpin)), parent.instance, nullptr);
    // Not made from a row, so its handle is reported here; placed and setPrinter look it up by ID.
    parent.made(kSlowSpin, spin);
    ::SendMessageW(spin, UDM_SETRANGE32, 0, kSlowMaximum);
    // Above their field, whose border they overlap: beneath it, its edge clips theirs.
    ::SetWindowPos(parent.control(kSlowField), spin, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<std::pair<std::string, int>> columns;
    for (const design::LineColumnRow &c : design::conditions.lineColumns)
        columns.emplace_back(c.title, c.width);
    addColumns(parent.control(kLinesTable), columns, Layout(parent.dpi));
}

void ConditionsPane::placed(bool shown)
{
    // Setting the buddy again makes the arrows align themselves to the field's right edge and take
    // their width from it, so this must run after the field has its new place.
    const HWND spin = m_parent.control(kSlowSpin);
    ::SendMessageW(spin, UDM_SETBUDDY, WPARAM(m_parent.control(kSlowField)), 0);
    ::ShowWindow(spin, shown ? SW_SHOWNA : SW_HIDE);
}

void ConditionsPane::setPrinter(Session *printer)
{
    // The screen gets the printer first: editable() and the common lines below are asked about the
    // new one.
    m_screen.setPrinter(printer);
    const bool conditions = m_screen.editable();
    for (std::size_t i = 0; i < design::conditions.switches.size(); ++i)
        ::EnableWindow(m_parent.control(kFirstSwitch + int(i)), conditions);
    for (int id : {kSlowField, kSlowSpin, kLinesTable, kLineField, kAddLine, kCommonLines, kRemoveLine})
        ::EnableWindow(m_parent.control(id), conditions);
    m_fit.forget();
    offerCommonLines();
    showNote();
}

void ConditionsPane::offerCommonLines()
{
    // The window calls this whenever the calls change, so the list is refilled only for a new
    // face; otherwise a refresh would empty it under the user's hand.
    if (!m_screen.faceChanged())
        return;
    const HWND combo = m_parent.control(kCommonLines);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string &choice : design::commonChoices(m_screen.face()))
        ::SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(wide(choice).c_str()));
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

bool ConditionsPane::command(int id, WORD code)
{
    // Without a printer no command is taken, and the window goes on to the next pane.
    if (!m_screen.hasPrinter())
        return false;
    // Enter reaches the window as IDOK whatever field it was pressed in, so the focus decides
    // between slowChanged and add. With the focus elsewhere, IDOK is left to the other panes.
    if (id >= kFirstSwitch && id < kFirstSwitch + int(design::conditions.switches.size()))
        switched(std::size_t(id - kFirstSwitch));
    else if (id == kSlowField && code == EN_KILLFOCUS)
        slowChanged();
    else if (id == IDOK && ::GetFocus() == m_parent.control(kSlowField))
        slowChanged();  // Enter in the field
    else if ((id == kAddLine && code == BN_CLICKED) ||
             (id == IDOK && ::GetFocus() == m_parent.control(kLineField)))
        add();
    else if (id == kRemoveLine && code == BN_CLICKED)
        remove();
    else if (id == kCommonLines && code == CBN_SELCHANGE)
        picked();
    else
        return false;
    return true;
}

std::optional<LRESULT> ConditionsPane::notify(NMHDR &header)
{
    if (header.idFrom != UINT_PTR(kLinesTable))
        return std::nullopt;
    if (header.code == LVN_GETDISPINFOW)
        displayInfo(reinterpret_cast<NMLVDISPINFOW &>(header));
    else if (header.code == NM_CUSTOMDRAW)
        return customDraw(reinterpret_cast<NMLVCUSTOMDRAW &>(header));
    // The table's other notifications are still the pane's: 0 is a value, so it ends the window's
    // search, where nullopt would pass the question on.
    return 0;
}

bool ConditionsPane::scrolled(HWND control)
{
    if (control == nullptr || ::GetDlgCtrlID(control) != kSlowSpin)
        return false;
    // The arrows have already written their new number into the field, so it is read from there as
    // if typed.
    slowChanged();
    return true;
}

void ConditionsPane::show()
{
    const auto &switches = design::conditions.switches;
    for (std::size_t i = 0; i < switches.size(); ++i)
        ::SendMessageW(m_parent.control(kFirstSwitch + int(i)), BM_SETCHECK,
                       m_screen.isOn(switches[i].condition) ? BST_CHECKED : BST_UNCHECKED, 0);
    const HWND field = m_parent.control(kSlowField);
    // While the field has the focus its text is left alone, or a refresh would overwrite a number
    // half typed.
    if (::GetFocus() != field)
        ::SetWindowTextW(field, std::to_wstring(m_screen.slowness()).c_str());
    const HWND table = m_parent.control(kLinesTable);
    // Only the number of rows is given; the texts are asked for through displayInfo.
    // LVSICF_NOSCROLL keeps the user's place in the table.
    ListView_SetItemCountEx(table, int(m_screen.lines().rowCount()), LVSICF_NOSCROLL);
    ::InvalidateRect(table, nullptr, FALSE);
    fitColumns();
    showNote();
}

void ConditionsPane::fitColumns() { m_fit.fit(m_parent.control(kLinesTable), Layout(m_parent.dpi)); }

void ConditionsPane::showNote()
{
    ::SetWindowTextW(m_parent.control(kConditionsNote), wide(design::conditionsNote(m_screen)).c_str());
}

void ConditionsPane::switched(std::size_t index)
{
    // The box has flipped itself before its click is reported, so its check is already the state
    // wanted. show() then sets every box from m_screen, whatever was clicked.
    m_screen.switched(design::conditions.switches[index].condition,
                      ::SendMessageW(m_parent.control(kFirstSwitch + int(index)), BM_GETCHECK, 0, 0) ==
                          BST_CHECKED);
    show();
}

void ConditionsPane::slowChanged()
{
    wchar_t text[32] = {};
    ::GetWindowTextW(m_parent.control(kSlowField), text, int(std::size(text)));
    // wcstol stops at the first character that is no digit: "250" gives 250, and an empty field
    // gives 0. The field itself is not rewritten here.
    if (m_screen.slowed(std::wcstol(text, nullptr, 10)))
        showNote();
}

namespace {

std::wstring windowText(HWND window)
{
    // The length leaves out the terminating null, so one more character is made room for: "abc"
    // gets 4, GetWindowTextW returns 3, and the resize drops the null. The reported length may
    // also exceed the real one, which the same resize corrects.
    std::wstring text(std::size_t(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(::GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

}  // namespace

void ConditionsPane::add()
{
    const HWND field = m_parent.control(kLineField);
    // The field is emptied only if the line was taken; a refused one stays there to be corrected.
    // The table's rows are brought up to date by show(), not here.
    if (m_screen.add(narrow(windowText(field))))
        ::SetWindowTextW(field, L"");
    showNote();
}

void ConditionsPane::remove()
{
    // Searching from -1 finds the first selected row; with none selected the answer is -1, and
    // that is what m_screen.remove gets.
    m_screen.remove(int(::SendMessageW(m_parent.control(kLinesTable), LVM_GETNEXTITEM, WPARAM(-1),
                                       LVNI_SELECTED)));
    showNote();
}

void ConditionsPane::picked()
{
    // The selection goes back to the first choice afterwards, so that the same line can be picked
    // twice running: choosing the current entry sends no CBN_SELCHANGE. Setting it from code sends
    // none either, so this does not call itself.
    const HWND combo = m_parent.control(kCommonLines);
    const auto line = design::commonLine(int(::SendMessageW(combo, CB_GETCURSEL, 0, 0)), m_screen.face());
    if (!line)
        return;
    // The line it writes, to add as it is or edited first.
    ::SetWindowTextW(m_parent.control(kLineField), wide(*line).c_str());
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

void ConditionsPane::displayInfo(NMLVDISPINFOW &info)
{
    LVITEMW &item = info.item;
    const auto &columns = design::conditions.lineColumns;
    // The list view may ask for something other than text, which is left unanswered. A negative
    // column becomes a huge unsigned number and fails the same test as one past the end.
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || std::size_t(item.iSubItem) >= columns.size())
        return;
    m_displayText = wide(m_screen.lines().text(std::size_t(item.iItem), columns[std::size_t(item.iSubItem)].id));
    // Copied into the list view's own buffer, cut to cchTextMax - 1 characters and a null.
    lstrcpynW(item.pszText, m_displayText.c_str(), item.cchTextMax);
}

LRESULT ConditionsPane::customDraw(NMLVCUSTOMDRAW &draw) const
{
    // Colouring takes two steps: this answer at the start of the table's painting asks for a
    // notification for each row, and the row's own notification then sets its colour.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    draw.clrText = colour(design::lineTone(m_screen.lines().tone(draw.nmcd.dwItemSpec)));
    // Tells the list view that the drawing attributes changed, so that it uses the new clrText.
    return CDRF_NEWFONT;
}

}  // namespace impressora::win32
