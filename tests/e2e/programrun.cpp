/*
 * Runs a real program as a child process with the robot preloaded, then gathers what it left
 * behind into one Outcome. The constructor sets up the child's environment, with tape, journal,
 * robot log and script all inside the object's temporary folder, and the chained setters adjust it
 * before a run. run writes the script, starts the child and reads the files back once it has
 * ended. With a step callback, the test and the robot take turns through a "steps" file and its
 * ".go" answer. expectCleanEnd then judges the Outcome.
 */
#include "programrun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

#include "untimedjournal.h"

namespace fiscal::test {
namespace {

// A file that cannot be opened reads as empty text; `exists` tells that case from a file that is
// empty.
QString readText(const QString &path, bool *exists = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    return opened ? QString::fromUtf8(file.readAll()) : QString();
}

// "a\nb\n" gives a and b, and empty text gives no lines. Just one empty end piece is dropped, so a
// blank last line still counts.
QStringList splitLines(const QString &text)
{
    QStringList list = text.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

// Takes the stand-in's "tape a-b" note (always its first) out of `line`.
QString withoutTapeNote(const QString &line, QList<QPair<qint64, qint64>> &printed)
{
    // `X() = 0 [tape 0-40; slow]` comes back as `X() = 0 [slow]` and adds (0, 40) to `printed`;
    // with nothing after the range the whole bracket goes.
    static const QRegularExpression note(R"(^(.*) \[tape (\d+)-(\d+)(?:; (.*))?\]$)");
    const QRegularExpressionMatch m = note.match(line);
    if (!m.hasMatch())
        return line;
    printed.append({m.captured(2).toLongLong(), m.captured(3).toLongLong()});
    return m.captured(1) + (m.captured(4).isEmpty() ? QString() : " [" + m.captured(4) + "]");
}

}  // namespace

ProgramRun::ProgramRun(QString program)
    : m_program(std::move(program)), m_env(QProcessEnvironment::systemEnvironment())
{
    m_env.insert("QT_QPA_PLATFORM", "offscreen");
    m_env.insert("LD_PRELOAD", ROBOT_PATH);
    // The robot is preloaded ahead of the sanitizer runtime in sanitized builds.
    const QString asan = m_env.value("ASAN_OPTIONS");
    // Inherited options stay in front, joined by a colon; with none there is no leading colon.
    m_env.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
    m_env.remove("LD_LIBRARY_PATH");
    // Settings inherited from the shell would change what the printer does. env() can still set
    // them after construction.
    for (const char *name : {"VIRTUAL_PRINTER_OFFLINE", "VIRTUAL_PRINTER_FAULT",
                             "VIRTUAL_PRINTER_SCRIPT", "VIRTUAL_PRINTER_STATE",
                             "VIRTUAL_PRINTER_CLOCK", "VIRTUAL_PRINTER_CONTROL"})
        m_env.remove(name);
    m_env.insert("VIRTUAL_PRINTER_TAPE", m_dir.filePath("tape.txt"));
    m_env.insert("VIRTUAL_PRINTER_JOURNAL", m_dir.filePath("journal.txt"));
    // The files no setting names go into this run's own folder, so every run
    // starts a fresh printer.
    m_env.insert("XDG_STATE_HOME", m_dir.filePath("user-state"));
    m_env.insert("ROBOT_LOG", m_dir.filePath("robot.log"));
    m_env.insert("ROBOT_SCRIPT", m_dir.filePath("script.txt"));
}

ProgramRun &ProgramRun::env(const QString &name, const QString &value)
{
    m_env.insert(name, value);
    return *this;
}

ProgramRun &ProgramRun::libraryPath(const QString &folder)
{
    m_env.insert("LD_LIBRARY_PATH", folder);
    return *this;
}

ProgramRun &ProgramRun::workingDirectory(const QString &folder)
{
    m_workingDirectory = folder;
    return *this;
}

Outcome ProgramRun::run(const QStringList &script)
{
    return run(script, {});
}

Outcome ProgramRun::run(const QStringList &script, const std::function<void(int)> &afterStep)
{
    const QString steps = m_dir.filePath("steps");
    // A leftover "0" in either file would pass for this run's first step or its go.
    QFile::remove(steps);
    QFile::remove(steps + ".go");
    // m_env outlives a run: left set, ROBOT_STEPS would make a run without a callback wait for a
    // go nobody writes.
    if (afterStep)
        m_env.insert("ROBOT_STEPS", steps);
    else
        m_env.remove("ROBOT_STEPS");
    QFile scriptFile(m_dir.filePath("script.txt"));
    if (scriptFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        scriptFile.write((script.join('\n') + '\n').toUtf8());
    scriptFile.close();

    QProcess process;
    process.setProcessEnvironment(m_env);
    if (!m_workingDirectory.isEmpty())
        process.setWorkingDirectory(m_workingDirectory);
    process.start(m_program, {});

    Outcome outcome;
    if (afterStep) {
        // Each step's end is the robot's file; the short waits on the
        // process's end are the polls, the caller's events handled between.
        const QDeadlineTimer limit(60000);
        // The limit covers the whole script, not each step.
        for (int next = 0; next < script.size() && !limit.hasExpired();) {
            if (readText(steps) == QString::number(next)) {
                afterStep(next);
                // The robot compares the whole content, so a half-written "1" of "12" releases
                // nothing.
                QFile go(steps + ".go");
                if (go.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    go.write(QByteArray::number(next));
                ++next;
            } else if (process.waitForFinished(10)) {
                break;
            }
            QCoreApplication::processEvents();
        }
    }
    // A hang (say, a box nobody can close) fails the test rather than the run.
    outcome.finished = process.state() == QProcess::NotRunning || process.waitForFinished(60000);
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A child killed above counts as crashed too, so a hang shows up as both unfinished and
    // crashed.
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.standardError = QString::fromUtf8(process.readAllStandardError());
    outcome.log = splitLines(readText(m_dir.filePath("robot.log")));
    // untimed goes first because the tape note is matched only at the very end of a line.
    for (const QString &line :
         splitLines(readText(m_dir.filePath("journal.txt"), &outcome.journalWritten)))
        outcome.journal << withoutTapeNote(
            QString::fromStdString(vprinter::test::untimed(line.toStdString())), outcome.printed);
    outcome.tape = readText(m_dir.filePath("tape.txt"));
    return outcome;
}

void expectCleanEnd(const Outcome &outcome)
{
    EXPECT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.crashed);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(matching(outcome.log, "^error").isEmpty()) << outcome.log.join('\n').toStdString();
    if (!outcome.journalWritten)
        return;
    // Ranges (0, 40) and (40, 95) pass with a tape of 95 bytes; (0, 40) and (41, 95) fail at the
    // gap.
    qint64 end = 0;
    for (const auto &[first, last] : outcome.printed) {
        EXPECT_EQ(first, end) << "each call's lines follow the last call's";
        EXPECT_GT(last, first);
        end = last;
    }
    // The ranges are byte offsets, so the tape is measured in UTF-8, where "ç" counts two, not in
    // QString characters.
    EXPECT_EQ(end, outcome.tape.toUtf8().size()) << "the notes cover the tape up to its end";
}

std::vector<std::string> lines(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &line : list)
        out.push_back(line.toStdString());
    return out;
}

QStringList matching(const QStringList &list, const QString &pattern)
{
    return list.filter(QRegularExpression(pattern));
}

}  // namespace fiscal::test
