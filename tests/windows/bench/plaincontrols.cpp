// A yardstick with the program's own controls: the designed window made
// straight with CreateWindowExW from its design table (same classes, places,
// captions, fonts and pictures), with none of the program's machinery (no
// builder, no styles cache, no step rule, no driver thread). Built for each
// program, with that program's resources (cupomtef's carry its manifest),
// and with PLAIN_BOUND also bound at start to the program's driver and, for
// Kesta, owned by a task-bar window carrying the application title, as the
// program's window is.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#ifdef PLAIN_OF_KESTA
#include "princdesign.h"
#define PLAIN_DESIGN kesta::princDesign
#else
#include <commctrl.h>
#include "unit1design.h"
#define PLAIN_DESIGN cupomtef::unit1Design
#endif

#include "plainwin32.h"

namespace {

using plain::procedure;
using plain::wide;

struct Made {
    const wchar_t *windowClass;
    DWORD style;
    DWORD exStyle;
};

Made madeAs(design::Kind kind)
{
    switch (kind) {
    case design::Kind::Button:
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case design::Kind::Edit:
        return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case design::Kind::Label:
        return {L"STATIC", SS_LEFT, 0};
    case design::Kind::GroupBox:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case design::Kind::Picture:
        return {L"STATIC", SS_BITMAP, 0};
    case design::Kind::ComboBox:
        return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 0};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

#ifdef PLAIN_BOUND
// Importing one function binds the whole driver at start, as the program's
// loader does; it is never called. Kept though unused: without the reference
// the linker drops the import, and the driver with it.
#ifdef PLAIN_OF_KESTA
#include "dllmarv3.h"
#define PLAIN_IMPORT InicializaDLL
#else
#include "dllq7.h"
#define PLAIN_IMPORT DLLQ7_IniciaDriver
#endif
[[gnu::used]] const void *const bound = reinterpret_cast<const void *>(&PLAIN_IMPORT);
#ifdef PLAIN_OF_KESTA
#define PLAIN_TASK_BAR_TITLE L"Kesta"
#endif
#endif

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
#ifndef PLAIN_OF_KESTA
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    const auto &design = PLAIN_DESIGN;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = L"PlainControls";
    RegisterClassExW(&wc);
    HWND owner = nullptr;
#ifdef PLAIN_TASK_BAR_TITLE
    // The task bar lists this window of no size, under its own title.
    WNDCLASSEXW taskBar = wc;
    taskBar.lpfnWndProc = &DefWindowProcW;
    taskBar.lpszClassName = L"PlainTaskBar";
    RegisterClassExW(&taskBar);
    owner = CreateWindowExW(0, taskBar.lpszClassName, PLAIN_TASK_BAR_TITLE,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                            0, 0, nullptr, nullptr, instance, nullptr);
#endif
    const HWND window = CreateWindowExW(
        WS_EX_CONTROLPARENT, wc.lpszClassName, wide(design.window.caption).c_str(),
        WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, design.window.outer.width,
        design.window.outer.height, owner, nullptr, instance, nullptr);

    std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
    const auto font = [&fonts](const design::Font &f) {
        HFONT &made = fonts[{f.face, f.height, f.bold}];
        if (made == nullptr)
            made = CreateFontW(f.height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               wide(f.face).c_str());
        return made;
    };
    // Controls inside a group box sit at its origin plus their own place, in
    // its font unless they have their own.
    std::map<std::string, POINT> origins;
    std::map<std::string, design::Font> fontsOf;
    for (const auto &row : design.controls) {
        POINT at{row.place.x, row.place.y};
        design::Font inherited = design.window.font;
        if (row.parent != nullptr) {
            at.x += origins[row.parent].x;
            at.y += origins[row.parent].y;
            inherited = fontsOf.at(row.parent);
        }
        origins[row.name] = at;
        fontsOf.insert_or_assign(row.name, row.font.value_or(inherited));
        const Made made = madeAs(row.kind);
        const std::wstring caption =
            row.kind == design::Kind::Picture || row.kind == design::Kind::ComboBox
                ? std::wstring()
                : wide(row.text);
        const DWORD visible = row.visible ? WS_VISIBLE : 0;
        const HWND control = CreateWindowExW(
            made.exStyle, made.windowClass, caption.c_str(), WS_CHILD | visible | made.style,
            at.x, at.y, row.autoSize ? 200 : row.place.width,
            row.kind == design::Kind::ComboBox ? 200 : row.place.height,
            window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(font(fontsOf.at(row.name))), FALSE);
        if (row.kind == design::Kind::Picture)
            SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(LoadImageW(instance, wide(row.text).c_str(),
                                                             IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
        for (const char *item : row.items)
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
        if (!row.items.empty())
            SendMessageW(control, CB_SETCURSEL, 0, 0);
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    for (const auto &[key, made] : fonts)
        DeleteObject(made);
    return static_cast<int>(message.wParam);
}
