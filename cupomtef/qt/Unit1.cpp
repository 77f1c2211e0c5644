#include "Unit1.h"

#include <QIcon>

#include "unit1design.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initCupomtefResources()
{
    Q_INIT_RESOURCE(cupomtef);
}

// The handlers are handed the view before it is built; they keep it for later.
TForm1::TForm1(DriverQ7 &driver, fiscal::DriverThread &driverThread, QWidget *parent)
    : QWidget(parent),
      TForm1Handlers(driver, m_view),
      m_window(*this, driverThread),
      m_view(m_window.steps())
{
    initCupomtefResources();
    fiscal::buildWindow<TForm1Handlers>(m_window, cupomtef::unit1Design, *this,
                                        QStringLiteral(":/cupomtef/"));
    setWindowIcon(QIcon(QStringLiteral(":/cupomtef/cupomtef.xpm")));
}
