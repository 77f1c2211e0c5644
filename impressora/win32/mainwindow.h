// The virtual printer's window: its menu and the four panes, laid out from
// the design data (WindowLayout), each message handed to a small handler or
// asked of each pane in turn, and the panes brought up to date from the
// core's Session when its files change. All it knows of the files is in
// the core.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "changewatch.h"
#include "callspane.h"
#include "conditionspane.h"
#include "memorypane.h"
#include "paperpane.h"
#include "session.h"
#include "sessionview.h"
#include "impressoradesign.h"
#include "windowlayout.h"

namespace impressora::win32 {

class MainWindow : private SessionView {
public:
    MainWindow(HINSTANCE instance, PrinterFiles files);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    HWND handle() const { return m_hwnd; }
    HACCEL accelerators() const { return m_accelerators; }
    void show(int showCommand);

    // What the message loop waits on beside its messages: the folders'
    // changes, and how long it may wait with none of them (or kNoEnd).
    ChangeWatch &changeWatch() { return *m_watch; }
    long waitMilliseconds() const;
    void changed();  // the watch saw a change
    void refresh();              // read what changed and show it
    // What the window shows, for whoever measures it.
    const Session *session() const { return m_session.get(); }

    // Its window procedure's handler.
    LRESULT message(HWND, UINT, WPARAM, LPARAM);

private:
    // What a refresh shows, on the panes.
    void showMemory() override;
    void showConditions() override;
    void showTape(bool restarted) override;
    void showPowerCuts(const std::vector<std::size_t> &cuts) override;
    void offerCommonLines() override;
    void showCalls(bool restarted) override;
    void showJournalProblem(const std::string &problem) override;

    // The message handlers.
    void onCreate();
    void onSize();
    void onScroll(int bar, WORD request);  // SB_HORZ or SB_VERT
    void onCommand(int id, WORD code);
    LRESULT onNotify(NMHDR &header);
    void onMenu(design::Command command);
    void onPaperSelected(std::size_t line);
    void onCallPicked(std::size_t call);

    // Building and showing.
    void buildControls();
    void fitPanes();
    void open(PrinterFiles files);
    void showSession();  // the panes, the watch and the menu on the session now open
    void showCaption();
    void save(design::Command command);

    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    HACCEL m_accelerators = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<ChangeWatch> m_watch;

    ControlHandles m_handles;  // every control, by id
    // The panes, made when the window is; every control in the keyboard's order.
    std::unique_ptr<PaperPane> m_paper;
    std::unique_ptr<MemoryPane> m_memory;
    std::unique_ptr<ConditionsPane> m_conditions;
    std::unique_ptr<CallsPane> m_calls;
    std::unique_ptr<WindowLayout> m_layout;  // made with the controls
};

}  // namespace impressora::win32
