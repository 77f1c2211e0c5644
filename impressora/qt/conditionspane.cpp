#include "conditionspane.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "panewidgets.h"

namespace viewer::qt {

ConditionsPane::ConditionsPane(QGroupBox &box) : m_slowField(new QSpinBox), m_note(new QLabel)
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
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    places.place(*m_note, design.note);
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
    const std::string &control = m_printer->files().control;
    m_note->setText(control.empty() ? text(look::conditions.none)
                                    : text(look::conditions.writtenTo) + text(control));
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
    const std::string failed = m_printer->setConditions(wanted);
    if (!failed.empty())
        m_note->setText(text(look::conditions.writeFailed) + text(failed));
}

}  // namespace viewer::qt
