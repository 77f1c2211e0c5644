/*
 * Writes the roll, or a part of it, to a file as text or as a PNG. saveText hands the bytes over
 * in one go, while savePicture sets up the imaging component's stream, encoder and frame, then
 * draws each slice into one reused bitmap and passes its rows on from top to bottom. Once the
 * drawing has begun, a failure ends the loop but still passes through the release of the GDI
 * objects before it is reported.
 */
#include "saving.h"

#include <wincodec.h>

#include <algorithm>
#include <climits>

#include "files.h"
#include "ondemand.h"
#include "utf16_win32.h"

namespace impressora::win32 {
namespace {

// A COM pointer released when it goes.
template <class T>
struct Com {
    T *p = nullptr;
    ~Com()
    {
        if (p != nullptr)
            p->Release();
    }
    // For filling an empty holder once: a pointer already held would be overwritten without a
    // release.
    T **out() { return &p; }
    T *operator->() const { return p; }
};

std::string failed(const char *what, HRESULT result)
{
    return std::string(what) + ": " + fiscal::os::win32::systemMessage(DWORD(result));
}

}  // namespace

std::string saveText(const std::wstring &path, const std::string &text)
{
    // The temporary name is the target's with ".tmp" added, so both lie in the same folder.
    const std::string target = fiscal::os::win32::narrow(path);
    return fiscal::os::replaceFile(target, target + ".tmp", text);
}

// Drawn and encoded a band at a time, so a long roll needs no picture of
// its whole height in memory.
std::string savePicture(const std::wstring &path, const Tape &tape, const RollLook &look,
                        std::int64_t top, std::int64_t bottom, std::vector<std::size_t> powerCuts)
{
    // Laid out with the metrics of the look it is drawn with; `top` and `bottom` must come from a
    // layout with the same metrics, or the picture would cut the roll elsewhere.
    const RollLayout layout(tape, look.metrics);
    const std::int64_t height = bottom - top;
    const int width = look.stripWidth();
    if (height <= 0)
        return design::paper.empty;
    // The height has to fit the frame's 32-bit size.
    if (height > INT_MAX)
        return design::saving.tooLarge;
    Com<IWICImagingFactory> factory;
    ondemand::comOnThisThread();
    HRESULT result = ondemand::CoCreateInstance(CLSID_WICImagingFactory, nullptr,
                                                CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.out()));
    if (FAILED(result))
        return failed("WIC", result);
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    if (FAILED(result = factory->CreateStream(stream.out())) ||
        FAILED(result = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)))
        return failed("cannot create the file", result);
    // The order matters: the encoder needs its stream before it can make a frame, and the frame
    // must be initialized before it takes a size or a format.
    if (FAILED(result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(result = encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(result = encoder->CreateNewFrame(frame.out(), nullptr)) ||
        FAILED(result = frame->Initialize(nullptr)) ||
        FAILED(result = frame->SetSize(UINT(width), UINT(height))))
        return failed("PNG", result);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (FAILED(result = frame->SetPixelFormat(&format)))
        return failed("PNG", result);
    // SetPixelFormat may succeed and yet put the nearest format it supports in `format`. The rows
    // below are 4 bytes a pixel, so another format ends the saving here.
    if (format != GUID_WICPixelFormat32bppBGRA)
        return "PNG: no 32-bit pixels";

    // The bitmap's memory depends on the width alone: 600 pixels across take 600 * 4 * 512 bytes,
    // about 1.2 MB, however long the roll is.
    constexpr int kBand = 512;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -kBand;  // top-down, as WIC takes rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP band = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (band == nullptr) {
        ::DeleteDC(dc);
        return "no memory for the picture";
    }
    const HGDIOBJ old = ::SelectObject(dc, band);
    RollMarks marks;
    marks.powerCuts = std::move(powerCuts);
    for (std::int64_t done = 0; done < height && SUCCEEDED(result); done += kBand) {
        // The last band may be short: a height of 1200 gives bands of 512, 512 and 176 rows. The
        // drawing still fills all of kBand, but just these rows are written.
        const int rows = int(std::min<std::int64_t>(kBand, height - done));
        drawRoll(dc, look, rollBand(tape, layout, marks, design::rollText(), top + done, top + done + kBand), width,
                 kBand);
        ::GdiFlush();
        // GDI may queue its drawing; the flush before this makes sure it has reached the bitmap
        // before the bytes are touched.
        auto *pixel = static_cast<BYTE *>(bits);
        for (std::size_t i = 0; i < std::size_t(width) * std::size_t(rows); ++i)
            pixel[i * 4 + 3] = 0xFF;  // GDI leaves alpha at 0: opaque
        result = frame->WritePixels(UINT(rows), UINT(width) * 4, UINT(width) * 4 * UINT(rows),
                                    static_cast<BYTE *>(bits));
    }
    ::SelectObject(dc, old);
    ::DeleteObject(band);
    ::DeleteDC(dc);
    // The frame is committed before the encoder that holds it. If a band already failed, neither
    // commit is tried and that failure is the one reported.
    if (FAILED(result) || FAILED(result = frame->Commit()) || FAILED(result = encoder->Commit()))
        return failed("PNG", result);
    return {};
}

}  // namespace impressora::win32
