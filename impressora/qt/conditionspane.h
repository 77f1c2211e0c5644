// The conditions pane: the printer's switches and its slowness, written to
// the control file as they change, and a note of where they went (or why
// they could not be written).
#pragma once

#include <cstddef>
#include <vector>

#include "printerview.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace viewer::qt {

class ConditionsPane {
public:
    explicit ConditionsPane(QGroupBox &box);
    ConditionsPane(const ConditionsPane &) = delete;
    ConditionsPane &operator=(const ConditionsPane &) = delete;

    QCheckBox &switchBox(std::size_t index) { return *m_switches.at(index); }
    QSpinBox &slowField() { return *m_slowField; }
    QLabel &note() { return *m_note; }

    // nullptr: none, before another is opened.
    void setPrinter(PrinterView *printer) { m_printer = printer; }
    void show();

private:
    void switched();

    PrinterView *m_printer = nullptr;
    std::vector<QCheckBox *> m_switches;
    QSpinBox *m_slowField;
    QLabel *m_note;
};

}  // namespace viewer::qt
