#include "Princ.h"

#include <QComboBox>

#include "boxes.h"
#include "cp1252.h"
#include "princdesign.h"

TForm1::TForm1(kesta::DriverMarv3 &driver, QWidget *parent)
    : QWidget(parent), TForm1Handlers(driver, *this)
{
    m_controls = fiscal::buildWindow<TForm1Handlers>(*this, kesta::princDesign, *this, QString());
    FormCreate();
}

// Shows "COM1"; nothing reads the selector afterwards.
void TForm1::FormCreate()
{
    m_controls.as<QComboBox>("ComboBox1")->setCurrentIndex(0);
}

void TForm1::showMessage(const std::string &text)
{
    fiscal::showMessage(QString::fromStdString(text));
}

void TForm1::showRegister(std::string_view text)
{
    fiscal::showMessage(QString::fromStdString(fiscal::cp1252::toUtf8(text)));
}

void TForm1::showFault(std::string_view text)
{
    fiscal::showFault(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
