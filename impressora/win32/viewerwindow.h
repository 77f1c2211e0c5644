// The virtual printer's window: its controls built from the design data in
// one loop, one window procedure that hands each message to a small
// handler, and the panes brought up to date from the core's PrinterView
// when its files change. All it knows of the files is in the core.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "changewatch.h"
#include "paperview.h"
#include "printerview.h"
#include "viewerdesign.h"

namespace viewer::win32 {

class ViewerWindow {
public:
    ViewerWindow(HINSTANCE instance, PrinterFiles files);
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow &) = delete;
    ViewerWindow &operator=(const ViewerWindow &) = delete;

    HWND handle() const { return m_hwnd; }
    HACCEL accelerators() const { return m_accelerators; }
    void show(int showCommand);

    // What the message loop waits on: the folders' change handles, and how
    // long it may wait with none of them signalled.
    const std::vector<void *> &changeHandles() const;
    DWORD waitMilliseconds() const;
    void changed(void *handle);  // one of the handles was signalled
    void refresh();              // read what changed and show it
    // What the window shows, for whoever measures it.
    const PrinterView *printer() const { return m_view.get(); }

private:
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT message(UINT, WPARAM, LPARAM);

    // The message handlers.
    void onCreate();
    void onSize();
    void onMinMaxInfo(MINMAXINFO &info) const;
    void onCommand(int id, WORD code);
    LRESULT onNotify(NMHDR &header);
    void onMenu(look::Command command);
    void onSwitch(std::size_t index);
    void onSlowChanged();
    void onFilterChanged();
    void onPaperSelected();
    void onCallSelected(int item);
    LRESULT onCustomDraw(NMLVCUSTOMDRAW &draw);
    void onDisplayInfo(NMLVDISPINFOW &info);

    // Building and showing.
    void buildMenu();
    void buildControls();
    HWND control(int id) const { return ::GetDlgItem(m_hwnd, id); }
    void open(PrinterFiles files);
    void showCaption();
    void showPaperStatus();
    void showMemory();
    void showCalls(bool restarted);
    void showConditions();
    void showConditionsNote(const std::string &error);
    std::size_t callOfItem(int item) const;
    std::optional<int> itemOfCall(std::size_t call) const;
    const CallRow &callRow(std::size_t call) const;
    void save(look::Command command);

    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    HACCEL m_accelerators = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
    std::unique_ptr<PrinterView> m_view;
    std::unique_ptr<ChangeWatch> m_watch;
    std::unique_ptr<PaperView> m_paper;
    bool m_more = false;
    Refreshed m_pending;  // what a large file's parts changed, shown after its last

    std::vector<std::wstring> m_functions;  // the filter's items after "every function"
    CallFilter m_filter;
    std::vector<std::size_t> m_filtered;     // the shown calls while a filter is on
    std::vector<fiscal::journal::FunctionFigures> m_summary;
    std::optional<std::size_t> m_markedCall;  // the call that printed the selected line
    bool m_linking = false;                  // a selection made by the link itself
    mutable std::optional<std::pair<std::size_t, CallRow>> m_rowCache;
    mutable std::wstring m_displayText;       // what LVN_GETDISPINFO points at
};

}  // namespace viewer::win32
