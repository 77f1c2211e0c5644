#include "conditionspane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include "columnfitter.h"
#include "panewidgets.h"

namespace viewer::qt {

ConditionsPane::ConditionsPane(QGroupBox &box)
    : m_slowField(new QSpinBox), m_note(new QLabel), m_lines(rowTable(m_model)), m_lineField(new QLineEdit),
      m_add(new QPushButton), m_remove(new QPushButton), m_common(new QComboBox)
{
    const look::ConditionsPane &design = look::conditions;
    Anchoring &places = paneAnchoring(box, look::PaneId::Conditions);
    for (const look::Switch &s : design.switches) {
        auto *each = new QCheckBox(text(s.text));
        places.place(*each, s.place);
        QObject::connect(each, &QCheckBox::clicked, each, [this] { switched(); });
        m_switches.push_back(each);
    }
    auto *label = new QLabel(text(design.slowText));
    places.place(*label, design.slowLabel);
    m_slowField->setRange(0, design.slowMaximum);
    // Written when the number is done, not at every digit typed.
    m_slowField->setKeyboardTracking(false);
    label->setBuddy(m_slowField);
    places.place(*m_slowField, design.slowField);
    QObject::connect(m_slowField, &QSpinBox::valueChanged, m_slowField, [this] { switched(); });

    fitColumns(*m_lines, design.lineColumns);
    places.place(*m_lines, design.lines);
    places.place(*m_lineField, design.lineField);
    QObject::connect(m_lineField, &QLineEdit::returnPressed, m_lineField, [this] { add(); });
    m_add->setText(text(design.addText));
    places.place(*m_add, design.add);
    QObject::connect(m_add, &QPushButton::clicked, m_add, [this] { add(); });
    m_remove->setText(text(design.removeText));
    places.place(*m_remove, design.remove);
    QObject::connect(m_remove, &QPushButton::clicked, m_remove, [this] { remove(); });
    places.place(*m_common, design.common);
    QObject::connect(m_common, &QComboBox::activated, m_common, [this](int item) { picked(item); });

    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    places.place(*m_note, design.note);
}

void ConditionsPane::setPrinter(PrinterView *printer)
{
    m_printer = printer;
    m_model.setLines(printer ? &printer->controlLines() : nullptr);
    m_edit = {};
    m_face.clear();
    offerCommonLines();
}

void ConditionsPane::offerCommonLines()
{
    const std::string face = m_printer ? m_printer->face() : std::string();
    if (m_common->count() > 0 && face == m_face)
        return;
    m_face = face;
    const QSignalBlocker blocker(m_common);
    m_common->clear();
    m_common->addItem(text(look::conditions.commonPrompt));
    for (const look::CommonLine &common : look::conditions.commonLines)
        m_common->addItem(text(common.captionFor(m_face)));
}

void ConditionsPane::show()
{
    if (m_printer == nullptr)
        return;
    const Conditions &now = m_printer->conditions();
    const auto &switches = look::conditions.switches;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const QSignalBlocker blocker(m_switches[i]);
        m_switches[i]->setChecked(now.*(switches[i].condition));
    }
    {
        const QSignalBlocker blocker(m_slowField);
        m_slowField->setValue(int(now.slowMilliseconds));
    }
    // The status file changes as lines start and end: the selection stays.
    const int selected = m_lines->currentIndex().row();
    m_model.linesChanged();
    if (selected >= 0 && selected < m_model.rowCount())
        m_lines->selectRow(selected);
    showNote();
}

void ConditionsPane::showNote()
{
    if (m_printer != nullptr)
        m_note->setText(
            text(look::conditionsNote(m_printer->files().control, m_edit, m_printer->controlLines())));
}

void ConditionsPane::switched()
{
    if (m_printer == nullptr || m_printer->files().control.empty())
        return;
    Conditions wanted = m_printer->conditions();
    const auto &switches = look::conditions.switches;
    for (std::size_t i = 0; i < switches.size(); ++i)
        wanted.*(switches[i].condition) = m_switches[i]->isChecked();
    wanted.slowMilliseconds = m_slowField->value();
    m_edit = {m_printer->setConditions(wanted), false};
    showNote();
}

void ConditionsPane::add()
{
    if (m_printer == nullptr)
        return;
    m_edit = m_printer->addControlLine(m_lineField->text().toStdString());
    if (m_edit.failed.empty())
        m_lineField->clear();
    showNote();
}

void ConditionsPane::remove()
{
    if (m_printer == nullptr)
        return;
    const QModelIndex current = m_lines->currentIndex();
    const auto &rows = m_printer->controlLines();
    if (!current.isValid() || std::size_t(current.row()) >= rows.size())
        return;
    m_edit = m_printer->removeControlLine(rows[std::size_t(current.row())]);
    showNote();
}

void ConditionsPane::picked(int item)
{
    const auto &common = look::conditions.commonLines;
    if (item <= 0 || std::size_t(item) > common.size())
        return;
    // The line it writes, to add as it is or edited first.
    m_lineField->setText(text(common[std::size_t(item - 1)].lineFor(m_face)));
    const QSignalBlocker blocker(m_common);
    m_common->setCurrentIndex(0);
    m_add->setFocus();
}

}  // namespace viewer::qt
