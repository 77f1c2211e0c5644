/*
 * Connects the conditions pane's widgets to m_screen, which does the writing and holds the state.
 * A user's change goes to m_screen first, and the widgets or the note are then set from what it
 * holds. show() refreshes the switches, slowness, lines and note together, while setPrinter() only
 * enables the widgets and refreshes the lines and common choices. Signals are blocked wherever the
 * code sets a value that would otherwise come back as a user's change.
 */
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

namespace impressora::qt {

// m_model is built on the lines of m_screen and m_lines on m_model, so the members must stay
// declared in that order.
ConditionsPane::ConditionsPane(QGroupBox &box)
    : m_slowField(new QSpinBox), m_note(new QLabel), m_model(m_screen.lines()), m_lines(rowTable(m_model)),
      m_lineField(new QLineEdit),
      m_add(new QPushButton), m_remove(new QPushButton), m_common(new QComboBox)
{
    const design::ConditionsPane &design = design::conditions;
    Anchoring &places = paneAnchoring(box, design::PaneId::Conditions);
    for (const design::Switch &s : design.switches) {
        auto *each = new QCheckBox(text(s.text));
        places.place(*each, s.place);
        // clicked comes from the user only, not from setChecked() in show(). The show() here sets
        // the box back to what m_screen holds, whatever was clicked.
        QObject::connect(each, &QCheckBox::clicked, each, [this, condition = s.condition](bool on) {
            m_screen.switched(condition, on);
            show();
        });
        m_switches.push_back(each);
    }
    auto *label = new QLabel(text(design.slowText));
    places.place(*label, design.slowLabel);
    m_slowField->setRange(0, int(kSlowMaximum));
    // Written when the number is done, not at every digit typed.
    m_slowField->setKeyboardTracking(false);
    label->setBuddy(m_slowField);
    places.place(*m_slowField, design.slowField);
    // valueChanged also comes from setValue(), which is why show() blocks it.
    QObject::connect(m_slowField, &QSpinBox::valueChanged, m_slowField, [this](int milliseconds) {
        if (m_screen.slowed(milliseconds))
            showNote();
    });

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
    // activated is emitted even when the entry already current is chosen again, unlike
    // currentIndexChanged.
    QObject::connect(m_common, &QComboBox::activated, m_common, [this](int item) { picked(item); });

    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    places.place(*m_note, design.note);
}

void ConditionsPane::setPrinter(Session *printer)
{
    // Comes first, because editable(), the lines and the face below are all asked of m_screen.
    m_screen.setPrinter(printer);
    // Usable only where the printer has a control file.
    for (QCheckBox *each : m_switches)
        each->setEnabled(m_screen.editable());
    for (QWidget *each : std::initializer_list<QWidget *>{m_slowField, m_lines, m_lineField, m_add, m_remove, m_common})
        each->setEnabled(m_screen.editable());
    m_model.linesChanged();
    offerCommonLines();
}

void ConditionsPane::offerCommonLines()
{
    // The list is rebuilt only for another face; clearing it at each call would disturb a user who
    // has it open.
    if (!m_screen.faceChanged())
        return;
    const QSignalBlocker blocker(m_common);
    m_common->clear();
    for (const std::string &choice : design::commonChoices(m_screen.face()))
        m_common->addItem(text(choice));
}

void ConditionsPane::show()
{
    const auto &switches = design::conditions.switches;
    // m_switches was filled in the order of the design's switches, so one index serves both.
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const QSignalBlocker blocker(m_switches[i]);
        m_switches[i]->setChecked(m_screen.isOn(switches[i].condition));
    }
    {
        const QSignalBlocker blocker(m_slowField);
        m_slowField->setValue(int(m_screen.slowness()));
    }
    // The status file changes as lines start and end: the selection stays.
    const int selected = m_lines->currentIndex().row();
    m_model.linesChanged();
    if (const int kept = m_screen.lines().kept(selected); kept >= 0)
        m_lines->selectRow(kept);
    showNote();
}

void ConditionsPane::showNote() { m_note->setText(text(design::conditionsNote(m_screen))); }

void ConditionsPane::add()
{
    // The text is cleared only when the line was added; otherwise it stays to be corrected, and
    // the note is refreshed either way.
    if (m_screen.add(m_lineField->text().toStdString()))
        m_lineField->clear();
    showNote();
}

void ConditionsPane::remove()
{
    const QModelIndex current = m_lines->currentIndex();
    // Without a selection m_screen still gets the request, as row -1, and the note is refreshed
    // after it.
    m_screen.remove(current.isValid() ? current.row() : -1);
    showNote();
}

void ConditionsPane::picked(int item)
{
    const auto line = design::commonLine(item, m_screen.face());
    // Some entries may stand for no line; choosing one leaves the field as it was.
    if (!line)
        return;
    // The line it writes, to add as it is or edited first.
    m_lineField->setText(text(*line));
    const QSignalBlocker blocker(m_common);
    // Back to the first entry, so the box works as a menu and does not keep the choice.
    m_common->setCurrentIndex(0);
    // With the focus on the button, the space bar adds the line at once.
    m_add->setFocus();
}

}  // namespace impressora::qt
