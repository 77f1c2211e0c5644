// Start-up to the first painted window, for each program beside its
// yardsticks: a bare Qt Widgets window, the same window showing a line of
// text, and a plain Qt window with the program's own widgets. Runs are
// interleaved so drift hits every program alike.
//
// Timed (the default) or, with --instructions, in instructions counted by
// callgrind (valgrind), which do not drift with the machine's load.
// Usage: startup_bench [--instructions] [runs] [program...]
//        (default 30 timed runs, 3 counted ones, of both programs)
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Subject {
    const char *name;
    const char *path;
    int yardstick;  // counted: the subject its ratio is taken against
    bool program;   // the goal holds for programs; yardsticks are for reference
    std::vector<double> ms;  // or instructions
    // Timed: the subject its ratio is taken against. The printer's window,
    // larger than a bare one by design, is held to its plain window.
    int timedYardstick = 0;
};

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QProcessEnvironment robotEnvironment(const QString &paintedFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_PRELOAD", ROBOT_PATH);
    env.insert("ROBOT_PAINTED", paintedFile);
    env.remove("ROBOT_SCRIPT");
    // The printer's window opens these files at once instead of asking.
    const QString printer = QFileInfo(paintedFile).absolutePath();
    env.insert("VIRTUAL_PRINTER_TAPE", printer + "/tape.txt");
    env.insert("VIRTUAL_PRINTER_JOURNAL", printer + "/journal.txt");
    env.insert("VIRTUAL_PRINTER_STATE", printer + "/state.txt");
    env.insert("VIRTUAL_PRINTER_CONTROL", printer + "/control");
    return env;
}

// Milliseconds from starting the process to its first paint, or -1.
double timeToFirstPaint(const char *path, const QString &paintedFile)
{
    QFile::remove(paintedFile);
    QProcess process;
    process.setProcessEnvironment(robotEnvironment(paintedFile));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = nowNs();
    process.start(path, {});
    if (!process.waitForFinished(30000))
        return -1;
    QFile painted(paintedFile);
    if (!painted.open(QIODevice::ReadOnly))
        return -1;
    return double(painted.readAll().toLongLong() - started) / 1e6;
}

// Instructions the process runs from its start to its first paint (the
// robot closes it there), or -1.
double instructionsToFirstPaint(const char *path, const QString &paintedFile,
                                const QString &countFile)
{
    QFile::remove(paintedFile);
    QFile::remove(countFile);
    QProcess process;
    process.setProcessEnvironment(robotEnvironment(paintedFile));
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start("valgrind", {"--tool=callgrind", "--quiet", "--callgrind-out-file=" + countFile,
                               QString::fromLocal8Bit(path)});
    if (!process.waitForFinished(300000) || !QFile::exists(paintedFile))
        return -1;
    QFile counts(countFile);
    if (!counts.open(QIODevice::ReadOnly))
        return -1;
    while (!counts.atEnd()) {
        const QByteArray line = counts.readLine().trimmed();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble();
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int arg = 1;
    const bool instructions = argc > arg && QByteArray(argv[arg]) == "--instructions";
    if (instructions)
        ++arg;
    int runs = instructions ? 3 : 30;
    if (argc > arg)
        runs = std::max(1, atoi(argv[arg++]));
    QTemporaryDir dir;
    const QString paintedFile = dir.filePath("painted");
    const QString countFile = dir.filePath("callgrind.out");
    const auto measure = [&](const char *path) {
        return instructions ? instructionsToFirstPaint(path, paintedFile, countFile)
                            : timeToFirstPaint(path, paintedFile);
    };

    std::vector<Subject> subjects = {{"bare Qt window", BARE_PATH, 0, false, {}},
                                     {"bare window with text", BARE_TEXT_PATH, 0, false, {}}};
    if (argc > arg) {
        for (int i = arg; i < argc; ++i)
            subjects.push_back({argv[i], argv[i], 0, true, {}});
    } else {
        subjects.push_back({"plain cupomtef window", PLAIN_CUPOMTEF_PATH, 0, false, {}});
        subjects.push_back({"cupomtef", CUPOMTEF_PATH, 2, true, {}});
        subjects.push_back({"plain Kesta window", PLAIN_KESTA_PATH, 0, false, {}});
        subjects.push_back({"Kesta", KESTA_PATH, 4, true, {}});
        subjects.push_back({"plain printer window", PLAIN_IMPRESSORA_PATH, 0, false, {}});
        subjects.push_back({"impressora-virtual", IMPRESSORA_PATH, 6, true, {}, 6});
    }
    if (!instructions) {
        for (Subject &s : subjects)  // warm the file cache
            measure(s.path);
    }
    for (int run = 0; run < runs; ++run) {
        for (Subject &s : subjects) {
            const double value = measure(s.path);
            if (value < 0) {
                std::fprintf(stderr, "%s did not paint a window\n", s.name);
                return 1;
            }
            s.ms.push_back(value);
        }
    }

    const char *unit = instructions ? "instructions" : "ms";
    std::printf("start-up to first painted window, %d %s runs each (%s)\n", runs,
                instructions ? "callgrind" : "timed",
                qEnvironmentVariable("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen")
                    .toUtf8()
                    .constData());
    std::printf("%-24s %14s %14s %14s %8s  %s\n", "program", "median", "min", "max", "ratio",
                "against");
    // Timed: each program within 1.20x of the bare window (the printer's
    // window: of its plain window). Counted: each program within 1.05x of
    // the plain window with its own widgets.
    const double goal = instructions ? 1.05 : 1.2;
    bool met = true;
    for (const Subject &s : subjects) {
        const Subject &yardstick =
            subjects[static_cast<std::size_t>(instructions ? s.yardstick : s.timedYardstick)];
        const double m = median(s.ms);
        const double ratio = m / median(yardstick.ms);
        std::printf("%-24s %14.1f %14.1f %14.1f %7.3fx  %s\n", s.name, m,
                    *std::min_element(s.ms.begin(), s.ms.end()),
                    *std::max_element(s.ms.begin(), s.ms.end()), ratio, yardstick.name);
        if (s.program)
            met = met && ratio <= goal;
    }
    std::printf("(%s)\ngoal: within %.2fx of %s: %s\n", unit, goal,
                instructions ? "the plain window with the same widgets"
                             : "the bare window (the printer's window: of its plain window)",
                met ? "met" : "NOT met");
    return 0;
}
