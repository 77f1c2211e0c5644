#include "Unit1.h"

#include <QIcon>

#include "unit1design.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initCupomtefResources()
{
    Q_INIT_RESOURCE(cupomtef);
}

TForm1::TForm1(DriverQ7 &driver, fiscal::DriverRoute &route, QWidget *parent)
    : QWidget(parent), ViewedQtWindow(*this, route), TForm1Handlers(driver, m_view)
{
    initCupomtefResources();
    fiscal::buildWindow<TForm1Handlers>(m_window, cupomtef::unit1Design, *this,
                                        QStringLiteral(":/cupomtef/"));
    setWindowIcon(QIcon(QStringLiteral(":/cupomtef/cupomtef.xpm")));
}
