// The ways a followed journal can change, each from where the last left it,
// with what the file holds afterwards: the windows of both toolkits must show
// exactly those calls after each. Built from three whole journal lines and
// the test's own ways of writing, renaming over and deleting the file
// (which must outlive the changes).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace impressora::test {

struct JournalChange {
    const char *change;
    std::function<void()> apply;
    std::string journal;  // what the journal holds afterwards
};

struct JournalWrites {
    std::function<void(const std::string &)> write;       // in place
    std::function<void(const std::string &)> renameOver;  // a new file renamed over it
    std::function<void()> remove;
};

inline std::vector<JournalChange> journalChanges(const std::vector<std::string> &lines,
                                                 const JournalWrites &to)
{
    const std::string a = lines.at(0), b = lines.at(1), c = lines.at(2);
    return {
        {"created", [&to, t = a + b] { to.write(t); }, a + b},
        {"appended to", [&to, t = a + b + c] { to.write(t); }, a + b + c},
        {"cut shorter", [&to, t = a] { to.write(t); }, a},
        {"emptied", [&to] { to.write(""); }, ""},
        {"written again", [&to, t = c + b] { to.write(t); }, c + b},
        {"replaced by rename", [&to, t = b + c + a] { to.renameOver(t); }, b + c + a},
        {"deleted", [&to] { to.remove(); }, ""},
        {"made again", [&to, t = c] { to.write(t); }, c},
    };
}

}  // namespace impressora::test
