#include "callspane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <utility>

#include "columnfitter.h"
#include "panewidgets.h"

namespace viewer::qt {
namespace {

// How often a running call's time so far moves on.
constexpr int kRunningTickMs = 100;

}  // namespace

CallsPane::CallsPane(QGroupBox &box)
    : m_functionFilter(new QComboBox), m_failuresOnly(new QCheckBox(text(look::calls.failuresOnlyText))),
      m_table(rowTable(m_model)), m_summaryTable(rowTable(m_summary))
{
    const look::Calls &design = look::calls;
    Anchoring &places = paneAnchoring(box, look::PaneId::Calls);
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

    QObject::connect(m_functionFilter, &QComboBox::currentIndexChanged, m_functionFilter,
                     [this] { filterCalls(); });
    QObject::connect(m_failuresOnly, &QCheckBox::toggled, m_failuresOnly, [this] { filterCalls(); });
    m_running.setInterval(kRunningTickMs);
    QObject::connect(&m_running, &QTimer::timeout, &m_model, &CallsModel::tick);
}

void CallsPane::setCalls(const Calls *calls)
{
    m_calls = calls;
    m_running.stop();
    m_model.setCalls(calls);
    if (calls == nullptr)
        return;
    m_summary.setFigures({});
    const QSignalBlocker blocker(m_functionFilter);
    m_functionFilter->setCurrentIndex(0);
    while (m_functionFilter->count() > 1)
        m_functionFilter->removeItem(1);
}

void CallsPane::callsChanged(bool restarted)
{
    QScrollBar &bar = *m_table->verticalScrollBar();
    const bool atBottom = bar.value() >= bar.maximum();
    m_model.callsChanged(restarted);
    if (atBottom)
        m_table->scrollToBottom();
    if (m_calls->runningCount() > 0)
        m_running.start();
    else
        m_running.stop();
    m_summary.setFigures(m_calls->summary());
    showFunctions();
}

void CallsPane::showFunctions()
{
    const std::vector<std::string> functions = m_calls->functions();
    const QSignalBlocker blocker(m_functionFilter);
    // Functions only ever join, in the order first called.
    for (std::size_t i = std::size_t(m_functionFilter->count() - 1); i < functions.size(); ++i)
        m_functionFilter->addItem(text(functions[i]));
}

void CallsPane::filterCalls()
{
    CallFilter filter;
    if (m_functionFilter->currentIndex() > 0)
        filter.function = m_functionFilter->currentText().toStdString();
    filter.failuresOnly = m_failuresOnly->isChecked();
    m_model.setFilter(std::move(filter));
    m_table->scrollToBottom();
}

void CallsPane::markCall(std::optional<std::size_t> call)
{
    m_model.setMarkedCall(call);
    if (!call)
        return;
    if (const std::optional<int> row = m_model.rowOf(*call)) {
        const QModelIndex index = m_model.index(*row, 0);
        m_table->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_table->scrollTo(index);
    }
}

}  // namespace viewer::qt
