// The fiscal memory pane: the state file read as the drivers read it, as
// labelled rows in Portuguese, the ones the last change moved marked. A
// file that cannot be read keeps the last rows and says why in the
// driver's own words.
#pragma once

#include <string>
#include <vector>

namespace impressora {

struct MemoryRow {
    std::string label;   // "COO", "Cupons fiscais", "Grande total", ...
    std::string value;   // as shown, UTF-8
    bool changed = false;  // moved by the last change
    int depth = 0;       // 1: under the open document, a rate, a form ...
};

class MemoryView {
public:
    // The state file's whole text; `missing` when there is none.
    void update(const std::string &text, bool missing);
    const std::vector<MemoryRow> &rows() const { return m_rows; }
    // Empty, or why the file cannot be read (then rows() are the last good ones).
    const std::string &problem() const { return m_problem; }

private:
    std::vector<MemoryRow> m_rows;
    std::string m_problem;
};

}  // namespace impressora
