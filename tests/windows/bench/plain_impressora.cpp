// The virtual printer window's yardstick for start-up under Wine: a plain
// Win32 window with the same menu, panes and controls in their designed
// places (same classes, captions, columns, font, icon and manifest; every
// control the design places, the snapshots' and control lines' too), in a
// window opened where and as large as the program's, made
// straight with CreateWindowExW from the design, without the window's
// core, its change watch, its roll drawing or its rows (empty tables).
#include <windows.h>
#include <commctrl.h>

#include <span>
#include <string>
#include <tuple>

#include "impressoradesign.h"

#include "plainwin32.h"

namespace {


// The controls are siblings that share space with the group box frames, so each clips the others
// when it paints; without that, a frame redrawn later could paint over the controls inside it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
// With LVS_OWNERDATA a list stores no rows and would ask its parent for their text. No item count
// is set here, so the tables stay empty and nothing is asked.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA |
                        LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

using plain::procedure;
using plain::wide;

// Carries what each control needs at creation: parent, module, font and dpi. It owns none of them,
// and wWinMain fills it by position, so the order of the fields matters.
struct Maker {
    HWND window;
    HINSTANCE instance;
    HFONT font;
    int dpi;

    // Design units are pixels at 96 dpi, and MulDiv rounds to the nearest: 120 stays 120 at 96 dpi
    // and becomes 180 at 144.
    int scaled(int designed) const { return MulDiv(designed, dpi, 96); }

    // Creates one child of the main window, even for a control inside a pane: `pane` only shifts
    // the origin, it is not the parent. `extraHeight` is added after scaling, so callers pass it
    // in device pixels already.
    HWND make(const wchar_t *windowClass, DWORD style, const char *text, const impressora::design::Place &place,
              const impressora::design::Place *pane = nullptr, int extraHeight = 0) const
    {
        int x = place.rect.x, y = place.rect.y;
        // The offsets are added before scaling, so rounding happens once. At 120 dpi, a control at
        // 1 in a pane at 1 lands at 2 * 120 / 96 = 2.5, rounded to 3; scaling each part first
        // would give 1 + 1 = 2.
        if (pane != nullptr) {
            x += pane->rect.x;
            y += pane->rect.y;
        }
        const HWND made = CreateWindowExW(0, windowClass, wide(text).c_str(), style, scaled(x), scaled(y),
                                          scaled(place.rect.width), scaled(place.rect.height) + extraHeight,
                                          window, nullptr, instance, nullptr);
        // The control uses the font but does not own it, so the font must outlive every control.
        // FALSE asks for no redraw, as the main window is not on the screen yet.
        SendMessageW(made, WM_SETFONT, WPARAM(font), FALSE);
        return made;
    }

    // Column is deduced, so the argument must already be a std::span of const columns; an array or
    // vector would not convert. The type needs only a `title` and a `width`.
    template <class Column>
    void table(const impressora::design::Place &place, const impressora::design::Place &pane, std::span<const Column> columns) const
    {
        const HWND list = make(WC_LISTVIEWW, kList, "", place, &pane);
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // LVCOLUMNW takes a pointer to non-const text, hence a local string, which lives until
            // the column is inserted.
            std::wstring title = wide(columns[i].title);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = title.data();
            // A designed width of 0 gets 120 for now; only a last column is then stretched, below.
            column.cx = scaled(columns[i].width > 0 ? columns[i].width : 120);
            ListView_InsertColumn(list, int(i), &column);
        }
        // On the last column, LVSCW_AUTOSIZE_USEHEADER takes all the width the others leave, so
        // this must run after every column is in.
        if (!columns.empty() && columns.back().width == 0)
            ListView_SetColumnWidth(list, int(columns.size() - 1), LVSCW_AUTOSIZE_USEHEADER);
    }
};

// Builds the bar from the design's menus. Its commands do nothing when chosen, since the window
// procedure leaves WM_COMMAND to DefWindowProcW.
HMENU menuBar()
{
    const HMENU bar = CreateMenu();
    for (const impressora::design::Menu &menu : impressora::design::menus) {
        const HMENU popup = CreatePopupMenu();
        for (const impressora::design::MenuItem &item : menu.items) {
            // Skipped before the separator test, so a left-out item does not leave its separator
            // behind.
            if (item.linuxOnly)
                continue;
            // The count is of items really added, so a popup never opens with a separator even
            // when the items before it were skipped.
            if (item.separatorBefore && GetMenuItemCount(popup) > 0)
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            std::string text = item.text;
            // The tab puts the shortcut in the menu's right-hand column. It is text only: the
            // message loop translates no accelerators.
            if (item.shortcut != nullptr)
                text += std::string("\t") + item.shortcut;
            AppendMenuW(popup, MF_STRING, UINT_PTR(100 + int(item.command)), wide(text.c_str()).c_str());
        }
        // With MF_POPUP the id parameter carries the popup's handle. The bar then owns the popup,
        // and the window given the bar destroys both.
        AppendMenuW(bar, MF_POPUP, UINT_PTR(popup), wide(menu.title).c_str());
    }
    return bar;
}

// Makes the controls inside one pane, placed relative to it, but not the pane's frame. The switch
// has no default, so a new PaneId gets an empty frame until it has a case here.
void fill(const Maker &maker, const impressora::design::Pane &pane)
{
    const impressora::design::Place &at = pane.place;
    switch (pane.id) {
    case impressora::design::PaneId::Paper:
        // The class must already be registered under exactly this name, or no paper is created.
        maker.make(L"PlainPaper", kChild | WS_TABSTOP | WS_VSCROLL, "", impressora::design::paper.view, &at);
        maker.make(WC_STATICW, kChild | SS_LEFT, impressora::design::paper.empty, impressora::design::paper.status, &at);
        break;
    case impressora::design::PaneId::Memory:
    {
        const impressora::design::Memory &memory = impressora::design::memory;
        constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
        maker.table(memory.table, at, memory.columns);
        maker.make(WC_STATICW, kChild | SS_LEFT, "", memory.problem, &at);
        maker.make(WC_STATICW, kChild | SS_LEFT, memory.nameText, memory.nameLabel, &at);
        maker.make(WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", memory.nameField, &at);
        maker.make(WC_BUTTONW, kButton, memory.saveText, memory.save, &at);
        // LBS_NOINTEGRALHEIGHT keeps the designed height; otherwise the list box would shrink to a
        // whole number of rows.
        maker.make(WC_LISTBOXW, kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                   "", memory.snapshots, &at);
        maker.make(WC_BUTTONW, kButton, memory.restoreText, memory.restore, &at);
        maker.make(WC_STATICW, kChild | SS_LEFT, "", memory.answer, &at);
        break;
    }
    case impressora::design::PaneId::Calls: {
        const impressora::design::Calls &calls = impressora::design::calls;
        maker.make(WC_STATICW, kChild | SS_LEFT, calls.functionText, calls.functionLabel, &at);
        // A combo box's height includes its dropped list, so 240 design pixels are added for the
        // list to open into.
        const HWND filter = maker.make(WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                       "", calls.functionFilter, &at, maker.scaled(240));
        SendMessageW(filter, CB_ADDSTRING, 0, LPARAM(wide(calls.everyFunction).c_str()));
        // A drop-down list starts with nothing selected and would show blank, so its first entry
        // is chosen.
        SendMessageW(filter, CB_SETCURSEL, 0, 0);
        maker.make(WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, calls.failuresOnlyText,
                   calls.failuresOnly, &at);
        maker.table(calls.table, at, calls.columns);
        maker.make(WC_STATICW, kChild | SS_LEFT, calls.summaryText, calls.summaryLabel, &at);
        maker.table(calls.summaryTable, at, calls.summary);
        break;
    }
    case impressora::design::PaneId::Conditions: {
        const impressora::design::ConditionsPane &conditions = impressora::design::conditions;
        for (const impressora::design::Switch &each : conditions.switches)
            maker.make(WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, each.text, each.place, &at);
        maker.make(WC_STATICW, kChild | SS_LEFT, conditions.slowText, conditions.slowLabel, &at);
        // Kept in a variable because the spin control made further down attaches to it.
        const HWND field = maker.make(WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL,
                                      "", conditions.slowField, &at);
        maker.table(conditions.lines, at, conditions.lineColumns);
        maker.make(WC_EDITW, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", conditions.lineField, &at);
        maker.make(WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, conditions.addText, conditions.add, &at);
        const HWND common = maker.make(WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "",
                                       conditions.common, &at, maker.scaled(240));
        SendMessageW(common, CB_ADDSTRING, 0, LPARAM(wide(conditions.commonPrompt).c_str()));
        SendMessageW(common, CB_SETCURSEL, 0, 0);
        maker.make(WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, conditions.removeText, conditions.remove,
                   &at);
        // Created without a size: on getting its buddy, UDS_ALIGNRIGHT places it at the field's
        // right edge and narrows the field to make room. UDS_SETBUDDYINT lets it write its number
        // there, without thousands separators.
        const HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                          kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                              UDS_NOTHOUSANDS,
                                          0, 0, 0, 0, maker.window, nullptr, maker.instance, nullptr);
        SendMessageW(spin, UDM_SETRANGE32, 0, conditions.slowMaximum);
        // The buddy is named outright, as UDS_AUTOBUDDY is not used, so controls may be made
        // between the field and the spin.
        SendMessageW(spin, UDM_SETBUDDY, WPARAM(field), 0);
        maker.make(WC_STATICW, kChild | SS_LEFT | SS_PATHELLIPSIS, "", conditions.note, &at);
        break;
    }
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // The list view and up-down classes must be registered before any control of theirs is
    // created.
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands in for a brush only as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = L"PlainPrinterWindow";
    RegisterClassExW(&windowClass);
    // The roll: a window of its own on white, empty here.
    WNDCLASSEXW paperClass = windowClass;
    // The roll needs no behaviour of its own, and with DefWindowProcW only the main window's end
    // posts the quit message.
    paperClass.lpfnWndProc = DefWindowProcW;
    paperClass.hIcon = nullptr;
    paperClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    paperClass.lpszClassName = L"PlainPaper";
    RegisterClassExW(&paperClass);

    const HDC screen = GetDC(nullptr);
    // The vertical dpi serves both directions in every later scaling.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfoW checks this size and fails without it.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

    // Where the window opens, and its size: beside the program, as the
    // design has it, scrolling when smaller than designed.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The work area comes as edges and the design wants a size: a left edge of 60 and a right edge
    // of 1920 give a width of 1860.
    const impressora::design::Rect outer = impressora::design::defaultOuter(
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
    const HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, windowClass.lpszClassName,
                                        wide(impressora::design::caption("printer").c_str()).c_str(), style,
                                        outer.x, outer.y, outer.width, outer.height, nullptr, menuBar(),
                                        instance, nullptr);
    RECT client;
    // Read after creation, so the frame, menu and scroll bars are already taken off.
    GetClientRect(window, &client);
    for (const auto &[bar, designed, page] :
         {std::tuple{SB_HORZ, impressora::design::window.client.width, client.right},
          std::tuple{SB_VERT, impressora::design::window.client.height, client.bottom}}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        // The range includes both ends, hence the minus one: 1000 pixels run from 0 to 999. A page
        // of 1000 or more then covers it all and Windows hides the bar, while a page of 800 leaves
        // 200 to scroll.
        info.nMax = MulDiv(designed, dpi, 96) - 1;
        info.nPage = UINT(page);
        SetScrollInfo(window, bar, &info, TRUE);
    }
    const Maker maker{window, instance, font, dpi};
    for (const impressora::design::Pane &pane : impressora::design::panes)
        fill(maker, pane);
    // The panes' frames last, beneath what they hold.
    for (const impressora::design::Pane &pane : impressora::design::panes)
        maker.make(WC_BUTTONW, kChild | BS_GROUPBOX, pane.title, pane.place);

    // Shown only now that every control exists, so the first paint already has them all.
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_QUIT comes from the main window's destruction, which takes its children along, so no
    // control still uses the font here.
    DeleteObject(font);
    return 0;
}
