// The per-function summary: calls, failures, shortest, median and longest
// duration, one row a function (a few dozen at most).
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "stats.h"

namespace viewer::qt {

class SummaryModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setFigures(std::vector<fiscal::journal::FunctionFigures> figures);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<fiscal::journal::FunctionFigures> m_figures;
};

}  // namespace viewer::qt
