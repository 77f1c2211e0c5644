/*
 * Lays out the memory table and the controls for saved states in one group box. The table reads
 * m_model, while the name, the list and the answer work through m_saved. setSnapshots() enables or
 * disables those controls, and a save or a restore shows what m_saved answered. A restore does not
 * touch the table: that waits for the next memoryChanged().
 */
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

namespace impressora::qt {
namespace {

// A cell stands in by the steps the model gives it (UserRole).
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int indent = index.data(Qt::UserRole).toInt() * design::memory.indent;
        QStyleOptionViewItem indented = option;
        if (indent > 0) {
            // The base class paints only inside the shifted rectangle, so the strip to its left is
            // filled here; otherwise the row's tone would begin with a gap.
            const QVariant background = index.data(Qt::BackgroundRole);
            if (background.isValid())
                painter->fillRect(option.rect, background.value<QBrush>());
            indented.rect.setLeft(option.rect.left() + indent);
        }
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The indent counts in the width, or a column sized from this hint would cut an indented
        // label short by as much.
        size.rwidth() += index.data(Qt::UserRole).toInt() * design::memory.indent;
        return size;
    }
};

}  // namespace

// m_model is declared before m_table, so it already exists when rowTable() takes it.
MemoryPane::MemoryPane(QGroupBox &box)
    : m_table(rowTable(m_model)), m_problem(new QLabel), m_name(new QLineEdit), m_save(new QPushButton),
      m_snapshots(new QListWidget), m_restore(new QPushButton), m_answer(new QLabel)
{
    const design::Memory &design = design::memory;
    Anchoring &places = paneAnchoring(box, design::PaneId::Memory);
    m_table->setItemDelegate(new IndentDelegate(m_table));
    fitColumns(*m_table, design.columns);
    places.place(*m_table, design.table);
    m_problem->setWordWrap(true);
    places.place(*m_problem, design.problem);

    auto *label = new QLabel(text(design.nameText));
    label->setBuddy(m_name);
    places.place(*label, design.nameLabel);
    places.place(*m_name, design.nameField);
    // The pane is no QObject, so the widget is the connection's context. The lambda holds the
    // pane's address, which means the pane must outlive its widgets; MainWindow's destructor sees
    // to that order.
    QObject::connect(m_name, &QLineEdit::returnPressed, m_name, [this] { save(); });
    m_save->setText(text(design.saveText));
    places.place(*m_save, design.save);
    QObject::connect(m_save, &QPushButton::clicked, m_save, [this] { save(); });
    places.place(*m_snapshots, design.snapshots);
    // A name picked is the one a save would write over, too.
    QObject::connect(m_snapshots, &QListWidget::currentRowChanged, m_snapshots, [this](int row) {
        // With no name for the row, what is typed in the field is left alone.
        if (const auto name = m_saved.picked(row))
            m_name->setText(text(*name));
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
    m_saved.setList(snapshots);
    m_answer->clear();
    for (QWidget *each : std::initializer_list<QWidget *>{m_name, m_save, m_snapshots, m_restore})
        each->setEnabled(m_saved.usable());
    showSnapshots();
}

void MemoryPane::showSnapshots()
{
    // Clearing and refilling would report row changes, and the handler above would write over a
    // name being typed.
    const QSignalBlocker blocker(m_snapshots);
    // Read before the list is cleared, which loses it; kept() then says which row to pick again, a
    // negative one meaning none.
    const int current = m_snapshots->currentRow();
    m_snapshots->clear();
    for (const std::string &shown : m_saved.shown())
        m_snapshots->addItem(text(shown));
    if (const int kept = m_saved.kept(current); kept >= 0)
        m_snapshots->setCurrentRow(kept);
}

void MemoryPane::save()
{
    if (!m_saved.usable())
        return;
    m_saved.save(m_name->text().toStdString());
    m_answer->setText(text(m_saved.answer()));
    showSnapshots();
}

void MemoryPane::restore()
{
    if (!m_saved.usable())
        return;
    // Where m_saved has no question for this row, no box is shown and the row goes straight to
    // restore(), whose answer is then displayed.
    const int row = m_snapshots->currentRow();
    // It replaces the fiscal memory: asked first.
    if (const auto question = m_saved.restoreQuestion(row);
        question && QMessageBox::question(m_restore->window(), text(design::memory.restoreTitle),
                                          text(*question)) != QMessageBox::Yes)
        return;
    m_saved.restore(row);
    m_answer->setText(text(m_saved.answer()));
}

void MemoryPane::setMemory(const MemoryView *memory)
{
    m_model.setMemory(memory);
}

void MemoryPane::memoryChanged()
{
    m_model.memoryChanged();
    showProblem();
    // The saved states are listed again with each change of the memory, keeping the picked row
    // where kept() allows it.
    showSnapshots();
}

void MemoryPane::showProblem() { m_problem->setText(text(m_model.table().problem())); }

}  // namespace impressora::qt
