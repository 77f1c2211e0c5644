// The conditions pane: the printer's switches and its slowness, written to
// the control file as they change; the file's lines with their states, a
// line typed or picked from the common ones added, the selected one
// removed; and a note of where they went (or why they could not be written).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "conditionsscreen.h"
#include "controllinesmodel.h"
#include "session.h"
#include "impressoradesign.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace impressora::qt {

class ConditionsPane {
public:
    explicit ConditionsPane(QGroupBox &box);
    ConditionsPane(const ConditionsPane &) = delete;
    ConditionsPane &operator=(const ConditionsPane &) = delete;

    QCheckBox &switchBox(std::size_t index) { return *m_switches.at(index); }
    QSpinBox &slowField() { return *m_slowField; }
    QLabel &note() { return *m_note; }
    QTableView &lines() { return *m_lines; }
    QLineEdit &lineField() { return *m_lineField; }
    QPushButton &addButton() { return *m_add; }
    QPushButton &removeButton() { return *m_remove; }
    QComboBox &commonLines() { return *m_common; }

    // nullptr: none, before another is opened.
    void setPrinter(Session *printer);
    void show();
    // The calls changed: the common lines follow the face they are made through.
    void offerCommonLines();

private:
    void add();
    void remove();
    void picked(int item);
    void showNote();

    ConditionsScreen m_screen;
    std::vector<QCheckBox *> m_switches;
    QSpinBox *m_slowField;
    QLabel *m_note;
    ControlLinesModel m_model;
    QTableView *m_lines;
    QLineEdit *m_lineField;
    QPushButton *m_add, *m_remove;
    QComboBox *m_common;
};

}  // namespace impressora::qt
