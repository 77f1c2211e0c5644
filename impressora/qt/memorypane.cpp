#include "memorypane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "columnfitter.h"
#include <QSignalBlocker>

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

MemoryPane::MemoryPane(QGroupBox &box)
    : m_table(rowTable(m_model)), m_problem(new QLabel), m_name(new QLineEdit), m_save(new QPushButton),
      m_snapshots(new QListWidget), m_restore(new QPushButton), m_answer(new QLabel)
{
    const look::Memory &design = look::memory;
    Anchoring &places = paneAnchoring(box, look::PaneId::Memory);
    m_table->setItemDelegateForColumn(0, new IndentDelegate(m_table));
    fitColumns(*m_table, design.columns);
    places.place(*m_table, design.table);
    m_problem->setWordWrap(true);
    places.place(*m_problem, design.problem);

    auto *label = new QLabel(text(design.nameText));
    label->setBuddy(m_name);
    places.place(*label, design.nameLabel);
    places.place(*m_name, design.nameField);
    QObject::connect(m_name, &QLineEdit::returnPressed, m_name, [this] { save(); });
    m_save->setText(text(design.saveText));
    places.place(*m_save, design.save);
    QObject::connect(m_save, &QPushButton::clicked, m_save, [this] { save(); });
    places.place(*m_snapshots, design.snapshots);
    // A name picked is the one a save would write over, too.
    QObject::connect(m_snapshots, &QListWidget::currentRowChanged, m_snapshots, [this](int row) {
        if (m_list != nullptr && row >= 0 && std::size_t(row) < m_list->rows().size())
            m_name->setText(text(m_list->rows()[std::size_t(row)].name));
    });
    m_restore->setText(text(design.restoreText));
    places.place(*m_restore, design.restore);
    QObject::connect(m_restore, &QPushButton::clicked, m_restore, [this] { restore(); });
    m_answer->setWordWrap(true);
    m_answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    places.place(*m_answer, design.answer);
}

void MemoryPane::setSnapshots(SnapshotList *snapshots)
{
    m_list = snapshots;
    m_answer->clear();
    showSnapshots();
}

void MemoryPane::showSnapshots()
{
    const QSignalBlocker blocker(m_snapshots);
    const int current = m_snapshots->currentRow();
    m_snapshots->clear();
    if (m_list == nullptr)
        return;
    for (const SnapshotRow &row : m_list->rows())
        m_snapshots->addItem(text(row.shown));
    if (current >= 0 && current < m_snapshots->count())
        m_snapshots->setCurrentRow(current);
}

void MemoryPane::save()
{
    if (m_list == nullptr)
        return;
    m_answer->setText(text(m_list->save(m_name->text().toStdString()).text));
    showSnapshots();
}

void MemoryPane::restore()
{
    if (m_list == nullptr)
        return;
    const int row = m_snapshots->currentRow();
    const std::string name =
        row >= 0 && std::size_t(row) < m_list->rows().size() ? m_list->rows()[std::size_t(row)].name : "";
    // It replaces the fiscal memory: asked first.
    if (!name.empty() &&
        QMessageBox::question(m_restore->window(), text(look::memory.restoreTitle),
                              text(m_list->restoreQuestion(name))) != QMessageBox::Yes)
        return;
    m_answer->setText(text(m_list->restore(name).text));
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
    showSnapshots();
}

void MemoryPane::showProblem()
{
    if (m_memory != nullptr)
        m_problem->setText(text(m_memory->problem()));
}

}  // namespace viewer::qt
