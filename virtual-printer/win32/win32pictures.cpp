/*
 * Draws a run of documents as one PNG from the tape in memory, leaving its file unread. The
 * screen's resolution sets the font, both set the look, and the look's metrics lay out the roll
 * whose top and bottom bound the picture.
 */
#include "win32pictures.h"

#include <windows.h>

#include "rolldrawing.h"
#include "saving.h"
#include "utf16_win32.h"

namespace vpcli {

bool Win32Pictures::draws(TapeFormat format) const
{
    return format == TapeFormat::Png;
}

std::string Win32Pictures::save(const std::string &, const impressora::Tape &tape, std::size_t first,
                                std::size_t last, TapeFormat, const std::string &path,
                                const std::vector<std::size_t> &powerCuts)
{
    // At the screen's own resolution, as the window draws it.
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    const HFONT font = impressora::win32::paperFont(dpi);
    const impressora::win32::RollLook look = impressora::win32::rollLook(screen, font, dpi);
    ::ReleaseDC(nullptr, screen);
    const impressora::RollLayout layout(tape, look.metrics);
    // One document: its piece of paper; more: the roll from the first's top.
    const std::int64_t top = layout.piece(first).top;
    // Of 5 documents, 0 to 4 takes the layout's full height, while 1 to 4 ends at the last piece's
    // bottom.
    const std::int64_t bottom = first == 0 && last + 1 == layout.documentCount() ? layout.height()
                                                                                 : layout.piece(last).bottom;
    // The look was made with the font, so the font is deleted only after this call.
    std::string error =
        impressora::win32::savePicture(fiscal::os::win32::wide(path), tape, look, top, bottom, powerCuts);
    ::DeleteObject(font);
    return error;
}

}  // namespace vpcli
