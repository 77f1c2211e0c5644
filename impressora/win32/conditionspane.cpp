#include "conditionspane.h"

#include <algorithm>
#include <cwchar>

#include "controlids.h"
#include "utf16_win32.h"

namespace viewer::win32 {

using fiscal::os::win32::wide;

std::vector<ControlRow> ConditionsPane::rows()
{
    using look::PaneId;
    const look::ConditionsPane &design = look::conditions;
    std::vector<ControlRow> rows;
    for (std::size_t i = 0; i < design.switches.size(); ++i) {
        const look::Switch &each = design.switches[i];
        rows.push_back({kFirstSwitch + int(i), WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                        each.text, PaneId::Conditions, each.place});
    }
    rows.push_back({kSlowLabel, WC_STATICW, kChild | SS_LEFT, design.slowText, PaneId::Conditions,
                    design.slowLabel});
    rows.push_back({kSlowField, WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL,
                    "", PaneId::Conditions, design.slowField});
    rows.push_back({kConditionsNote, WC_STATICW, kChild | SS_LEFT | SS_PATHELLIPSIS, "",
                    PaneId::Conditions, design.note});
    return rows;
}

ConditionsPane::ConditionsPane(const PaneParent &parent) : m_parent(parent)
{
    createControls(parent, rows());
    const HWND spin = ::CreateWindowExW(
        0, UPDOWN_CLASSW, L"", kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
        0, 0, 0, 0, parent.window, reinterpret_cast<HMENU>(INT_PTR(kSlowSpin)), parent.instance, nullptr);
    ::SendMessageW(spin, UDM_SETRANGE32, 0, look::conditions.slowMaximum);
    // Above their field, whose border they overlap: beneath it, its edge clips theirs.
    ::SetWindowPos(parent.control(kSlowField), spin, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ConditionsPane::placed(bool shown)
{
    const HWND spin = m_parent.control(kSlowSpin);
    ::SendMessageW(spin, UDM_SETBUDDY, WPARAM(m_parent.control(kSlowField)), 0);
    ::ShowWindow(spin, shown ? SW_SHOWNA : SW_HIDE);
}

void ConditionsPane::setPrinter(PrinterView *printer)
{
    m_printer = printer;
    const bool conditions = !m_printer->files().control.empty();
    for (std::size_t i = 0; i < look::conditions.switches.size(); ++i)
        ::EnableWindow(m_parent.control(kFirstSwitch + int(i)), conditions);
    ::EnableWindow(m_parent.control(kSlowField), conditions);
    ::EnableWindow(m_parent.control(kSlowSpin), conditions);
    showNote({});
}

bool ConditionsPane::command(int id, WORD code)
{
    if (m_printer == nullptr)
        return false;
    if (id >= kFirstSwitch && id < kFirstSwitch + int(look::conditions.switches.size()))
        switched(std::size_t(id - kFirstSwitch));
    else if (id == kSlowField && code == EN_KILLFOCUS)
        slowChanged();
    else if (id == IDOK && ::GetFocus() == m_parent.control(kSlowField))
        slowChanged();  // Enter in the field
    else
        return false;
    return true;
}

void ConditionsPane::show()
{
    const Conditions &now = m_printer->conditions();
    for (std::size_t i = 0; i < look::conditions.switches.size(); ++i)
        ::SendMessageW(m_parent.control(kFirstSwitch + int(i)), BM_SETCHECK,
                       now.*look::conditions.switches[i].condition ? BST_CHECKED : BST_UNCHECKED, 0);
    const HWND field = m_parent.control(kSlowField);
    if (::GetFocus() != field)
        ::SetWindowTextW(field, std::to_wstring(now.slowMilliseconds).c_str());
}

void ConditionsPane::showNote(const std::string &error)
{
    std::string note;
    if (m_printer->files().control.empty())
        note = look::conditions.none;
    else if (error.empty())
        note = look::conditions.writtenTo + m_printer->files().control;
    else
        note = look::conditions.writeFailed + error;
    ::SetWindowTextW(m_parent.control(kConditionsNote), wide(note).c_str());
}

void ConditionsPane::switched(std::size_t index)
{
    Conditions wanted = m_printer->conditions();
    wanted.*look::conditions.switches[index].condition =
        ::SendMessageW(m_parent.control(kFirstSwitch + int(index)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    showNote(m_printer->setConditions(wanted));
    show();
}

void ConditionsPane::slowChanged()
{
    if (m_printer == nullptr || m_printer->files().control.empty())
        return;
    wchar_t text[32] = {};
    ::GetWindowTextW(m_parent.control(kSlowField), text, int(std::size(text)));
    Conditions wanted = m_printer->conditions();
    wanted.slowMilliseconds = std::min<long>(std::wcstol(text, nullptr, 10), look::conditions.slowMaximum);
    if (wanted.slowMilliseconds == m_printer->conditions().slowMilliseconds)
        return;
    showNote(m_printer->setConditions(wanted));
}

}  // namespace viewer::win32
