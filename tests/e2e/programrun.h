// Runs a real program binary with the robot preloaded, a script of user
// actions, and the virtual printer's tape and journal in a fresh folder.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace fiscal::test {

struct Outcome {
    bool finished = false;   // ended by itself in time
    bool crashed = false;
    int exitCode = -1;
    QString standardError;
    QStringList log;         // what the robot saw, one event a line
    bool journalWritten = false;
    // One driver call a line, without the stand-in's "tape a-b" note, as
    // another journal of the same calls (the tap's) has them.
    QStringList journal;
    // Those notes: the tape bytes [first, last) each printing call printed.
    QList<QPair<qint64, qint64>> printed;
    QString tape;            // the printed paper
};

class ProgramRun {
public:
    explicit ProgramRun(QString program);

    ProgramRun &env(const QString &name, const QString &value);
    ProgramRun &libraryPath(const QString &folder);
    ProgramRun &workingDirectory(const QString &folder);
    QString folder() const { return m_dir.path(); }

    Outcome run(const QStringList &script);
    // The same, calling `afterStep` with each line's index once that line's
    // work has ended; the program waits meanwhile, and the caller's events
    // are handled while the program works.
    Outcome run(const QStringList &script, const std::function<void(int)> &afterStep);

private:
    QString m_program;
    QString m_workingDirectory;
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

// The program ran to its end by itself, exit code 0, and the robot found
// every widget it was told about.
// Ended by itself, without a crash or an error, and its journal's tape
// notes cover the tape as printed, one call after another.
void expectCleanEnd(const Outcome &outcome);

// For readable failure output: gtest prints std containers line by line.
std::vector<std::string> lines(const QStringList &list);

// A table of lines (the shared expectations) as a list.
template <std::size_t N>
QStringList listOf(const char *const (&lines)[N])
{
    QStringList list;
    for (const char *line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// The lines of `list` that match `pattern` (a regular expression).
QStringList matching(const QStringList &list, const QString &pattern);

}  // namespace fiscal::test
