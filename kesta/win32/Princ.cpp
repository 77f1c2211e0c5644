#include "Princ.h"

#include "boxes.h"
#include "cp1252.h"
#include "princdesign.h"

TForm1::TForm1(kesta::DriverMarv3 &driver)
    : TForm1Handlers(driver, *this), m_form(kesta::princDesign, *this)
{
}

void TForm1::create(HINSTANCE instance, HICON bigIcon, HICON smallIcon, HWND owner)
{
    m_form.create(instance, bigIcon, smallIcon, owner);
    FormCreate();
}

void TForm1::FormCreate()
{
    // "COM1" is shown; nothing reads the selector afterwards.
    m_form.select("ComboBox1", 0);
}

void TForm1::showMessage(const std::string &text)
{
    fiscal::win32::showMessage(text);
}

void TForm1::showRegister(std::string_view text)
{
    fiscal::win32::showMessage(fiscal::cp1252::toUtf8(text));
}

void TForm1::showFault(std::string_view text)
{
    fiscal::win32::showFault(text);
}
