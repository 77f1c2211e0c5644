// Start-up to the first painted window, for each program beside a bare Qt
// Widgets window (the yardstick the ratio is taken against) and the same
// window showing a line of text. Runs are interleaved so drift hits every
// program alike.
// Usage: startup_bench [runs] [program...]   (default 30 runs of both programs)
#include <QCoreApplication>
#include <QFile>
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
    std::vector<double> ms;
};

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Milliseconds from starting the process to its first paint, or -1.
double timeToFirstPaint(const char *path, const QString &paintedFile)
{
    QFile::remove(paintedFile);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_PRELOAD", ROBOT_PATH);
    env.insert("ROBOT_PAINTED", paintedFile);
    env.remove("ROBOT_SCRIPT");
    process.setProcessEnvironment(env);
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
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir dir;
    const QString paintedFile = dir.filePath("painted");

    std::vector<Subject> subjects = {{"bare Qt window", BARE_PATH, {}},
                                     {"bare window with text", BARE_TEXT_PATH, {}}};
    if (argc > 2) {
        for (int i = 2; i < argc; ++i)
            subjects.push_back({argv[i], argv[i], {}});
    } else {
        subjects.push_back({"cupomtef", CUPOMTEF_PATH, {}});
        subjects.push_back({"Kesta", KESTA_PATH, {}});
    }
    for (Subject &s : subjects)  // warm the file cache
        timeToFirstPaint(s.path, paintedFile);
    for (int run = 0; run < runs; ++run) {
        for (Subject &s : subjects) {
            const double ms = timeToFirstPaint(s.path, paintedFile);
            if (ms < 0) {
                std::fprintf(stderr, "%s did not paint a window\n", s.name);
                return 1;
            }
            s.ms.push_back(ms);
        }
    }

    const double bare = median(subjects[0].ms);
    std::printf("start-up to first painted window, %d runs each (%s)\n", runs,
                qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8().constData());
    std::printf("%-24s %10s %10s %10s %8s\n", "program", "median ms", "min ms", "max ms",
                "ratio");
    bool met = true;
    for (const Subject &s : subjects) {
        const double m = median(s.ms);
        const double ratio = m / bare;
        std::printf("%-24s %10.1f %10.1f %10.1f %7.2fx\n", s.name, m,
                    *std::min_element(s.ms.begin(), s.ms.end()),
                    *std::max_element(s.ms.begin(), s.ms.end()), ratio);
        if (&s != &subjects[1])  // the text window is shown for reference only
            met = met && ratio <= 1.2;
    }
    std::printf("goal: within 1.20x of the bare window: %s\n", met ? "met" : "NOT met");
    return 0;
}
