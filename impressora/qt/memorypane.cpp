#include "memorypane.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>

#include "columnfitter.h"
#include "panewidgets.h"

namespace viewer::qt {
namespace {

// A nested memory row's label stands in by its depth.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        if (index.column() == 0) {
            const QVariant background = index.data(Qt::BackgroundRole);
            if (background.isValid())
                painter->fillRect(option.rect, background.value<QBrush>());
            indented.rect.setLeft(option.rect.left() + index.data(Qt::UserRole).toInt() * look::memory.indent);
        }
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() == 0)
            size.rwidth() += index.data(Qt::UserRole).toInt() * look::memory.indent;
        return size;
    }
};

}  // namespace

MemoryPane::MemoryPane(QGroupBox &box) : m_table(rowTable(m_model)), m_problem(new QLabel)
{
    Anchoring &places = paneAnchoring(box, look::PaneId::Memory);
    m_table->setItemDelegateForColumn(0, new IndentDelegate(m_table));
    fitColumns(*m_table, look::memory.columns);
    places.place(*m_table, look::memory.table);
    m_problem->setWordWrap(true);
    places.place(*m_problem, look::memory.problem);
}

void MemoryPane::setMemory(const MemoryView *memory)
{
    m_memory = memory;
    m_model.setMemory(memory);
}

void MemoryPane::memoryChanged()
{
    m_model.memoryChanged();
    showProblem();
}

void MemoryPane::showProblem()
{
    if (m_memory != nullptr)
        m_problem->setText(text(m_memory->problem()));
}

}  // namespace viewer::qt
