#include "Unit1.h"

#include <QIcon>
#include <QLineEdit>

#include <stdexcept>

#include "boxes.h"
#include "cp1252.h"
#include "unit1design.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initCupomtefResources()
{
    Q_INIT_RESOURCE(cupomtef);
}

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TForm1::TForm1(DriverQ7 &driver, QWidget *parent)
    : QWidget(parent), TForm1Handlers(driver, *this)
{
    initCupomtefResources();
    m_controls = fiscal::buildWindow<TForm1Handlers>(*this, cupomtef::unit1Design, *this,
                                                     QStringLiteral(":/cupomtef/"));
    setWindowIcon(QIcon(QStringLiteral(":/cupomtef/cupomtef.xpm")));
}

std::optional<std::string> TForm1::fieldText(std::string_view field) const
{
    const auto *edit = m_controls.as<QLineEdit>(field);
    if (edit == nullptr)
        throw std::invalid_argument("no input field " + std::string(field));
    const QString current = edit->text();
    return fiscal::cp1252::fromField(std::u16string_view(
        QStringView(current).utf16(), static_cast<std::size_t>(current.size())));
}

void TForm1::showMessage(std::string_view text)
{
    fiscal::showMessage(fromUtf8(text));
}

void TForm1::showFault(std::string_view text)
{
    fiscal::showFault(fromUtf8(text));
}

// OFF hides before ON shows, and the other way round.
void TForm1::switchIndicatorOn()
{
    m_controls.at("Image2")->hide();
    m_controls.at("Image1")->show();
}

void TForm1::switchIndicatorOff()
{
    m_controls.at("Image1")->hide();
    m_controls.at("Image2")->show();
}
