/*
 * Builds the calls pane and keeps its widgets in step with the model. Journal changes come in
 * through callsChanged() and filter choices through filterCalls(); both hand the model's
 * CallsChange to show(), which refreshes the function list and scrolls if asked. The model holds
 * the filter, and the widgets are set from it with their signals blocked, so that showing a choice
 * does not make it again.
 */
#include "callspane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "columnfitter.h"
#include "panewidgets.h"

namespace impressora::qt {

// The tables are built on m_model and m_summary, which must therefore stay declared before them.
CallsPane::CallsPane(QGroupBox &box)
    : m_functionFilter(new QComboBox), m_failuresOnly(new QCheckBox(text(design::calls.failuresOnlyText))),
      m_table(longRowTable(m_model)), m_summaryTable(rowTable(m_summary))
{
    const design::Calls &design = design::calls;
    Anchoring &places = paneAnchoring(box, design::PaneId::Calls);
    auto *label = new QLabel(text(design.functionText));
    places.place(*label, design.functionLabel);
    m_functionFilter->addItem(text(design.everyFunction));
    label->setBuddy(m_functionFilter);
    places.place(*m_functionFilter, design.functionFilter);
    places.place(*m_failuresOnly, design.failuresOnly);
    fitColumns(*m_table, design.columns);
    places.place(*m_table, design.table);
    auto *summary = new QLabel(text(design.summaryText));
    places.place(*summary, design.summaryLabel);
    fitColumns(*m_summaryTable, design.summary);
    places.place(*m_summaryTable, design.summaryTable);

    // Connected after the first entry is added, since that changes the current index from -1 to 0
    // and would already filter.
    QObject::connect(m_functionFilter, &QComboBox::currentIndexChanged, m_functionFilter,
                     [this] { filterCalls(); });
    QObject::connect(m_failuresOnly, &QCheckBox::toggled, m_failuresOnly, [this] { filterCalls(); });
    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, m_table,
                     [this](const QModelIndex &current) {
                         // The current row becomes invalid when the model is reset or emptied;
                         // there is then nothing to pick.
                         if (current.isValid())
                             m_model.pick(current.row());
                     });
    m_running.setInterval(CallsTable::kRunningTick);
    QObject::connect(&m_running, &QTimer::timeout, &m_model, &CallsModel::tick);
}

void CallsPane::setCalls(const Calls *calls)
{
    // The timer and the figures stay off until callsChanged() brings them back for the new calls.
    m_running.stop();
    m_model.setCalls(calls);
    m_summary.setCalls(nullptr);
    const QSignalBlocker blocker(m_failuresOnly);
    m_failuresOnly->setChecked(m_model.filter().failuresOnly);
    showFunctions(0);
}

void CallsPane::callsChanged(bool restarted)
{
    // Whether the view is at its end is asked before the model changes: inserted rows raise the
    // maximum, and the bar would no longer seem to be there.
    const QScrollBar &bar = *m_table->verticalScrollBar();
    show(m_model.callsChanged(restarted, bar.value() >= bar.maximum()));
    if (m_model.table().ticking())
        m_running.start();
    else
        m_running.stop();
    m_summary.setCalls(m_model.table().calls());
}

void CallsPane::show(const CallsChange &change)
{
    showFunctions(change.keptEntries);
    if (change.follow)
        m_table->scrollToBottom();
}

// Entry 0 stands for every function, so functions[i] is entry i + 1. With 5 entries and `kept` 2,
// entries 3 and 4 go, and adding starts again at functions[2]. Entries up to `kept` are not
// touched.
void CallsPane::showFunctions(std::size_t kept)
{
    const std::vector<std::string> &functions = m_model.table().functions();
    const QSignalBlocker blocker(m_functionFilter);
    while (std::size_t(m_functionFilter->count()) > kept + 1)
        m_functionFilter->removeItem(m_functionFilter->count() - 1);
    for (std::size_t i = std::size_t(m_functionFilter->count() - 1); i < functions.size(); ++i)
        m_functionFilter->addItem(text(functions[i]));
    m_functionFilter->setCurrentIndex(int(m_model.table().chosenEntry()));
}

void CallsPane::filterCalls()
{
    // A combo box without a current entry gives -1, taken here as entry 0, every function.
    show(m_model.choose(std::size_t(std::max(m_functionFilter->currentIndex(), 0)),
                        m_failuresOnly->isChecked()));
}

void CallsPane::markCall(std::optional<std::size_t> call)
{
    m_model.setMarkedCall(call);
    if (!call)
        return;
    // A call the filter hides stays marked but selects nothing. Selecting a new row also runs the
    // handler above, which picks that same row.
    if (const std::optional<int> row = m_model.rowOf(*call)) {
        const QModelIndex index = m_model.index(*row, 0);
        m_table->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_table->scrollTo(index);
    }
}

}  // namespace impressora::qt
