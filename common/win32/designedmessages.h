// The messages of a designed window, its frame's and its contents' (the
// container the controls sit on): each only handed to the named handler of
// the DesignedMessages both windows were created with (CreateWindowEx's
// parameter).
#pragma once

#include <windows.h>

#include "windowprocedure.h"

namespace fiscal::win32 {

class DesignedMessages {
public:
    // Each message to its handler, or to the default handling.
    LRESULT frameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT contentMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The frame's.
    virtual void onSize() = 0;
    virtual void onScroll(int bar, WORD request) = 0;
    virtual void onMouseWheel(int delta) = 0;
    virtual void onDialogCommand(WORD command, WORD notification) = 0;
    // False: left to the default handling.
    virtual bool onActivate(WORD state) = 0;
    virtual void onFocus() = 0;
    // False: the window stays open.
    virtual bool onClose() = 0;
    virtual void onDestroy() = 0;

    // The contents'.
    virtual void onCommand(WORD id, WORD notification) = 0;
    // The brush to draw `control` with; 0: the system's default.
    virtual LRESULT onControlColour(HDC dc, HWND control, UINT message) = 0;
    virtual void onMeasureItem(MEASUREITEMSTRUCT &item) = 0;
    virtual void onDrawItem(const DRAWITEMSTRUCT &item) = 0;

    // Both's. False: left to the default handling.
    virtual bool onSetCursor() = 0;
    virtual void onEraseBackground(HDC dc, HWND hwnd) = 0;

protected:
    ~DesignedMessages() = default;
};

inline constexpr WNDPROC frameProcedure =
    &windowProcedure<DesignedMessages, &DesignedMessages::frameMessage>;
inline constexpr WNDPROC contentProcedure =
    &windowProcedure<DesignedMessages, &DesignedMessages::contentMessage>;

// Registers window class `name` with `procedure`; a second window of the
// same design reuses the class.
void registerClass(const wchar_t *name, WNDPROC procedure, HINSTANCE instance, HICON big,
                   HICON small);

}  // namespace fiscal::win32
