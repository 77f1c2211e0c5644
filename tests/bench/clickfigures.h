// The per-click figures out of what a run recorded, for both platforms'
// click benchmarks: each call's start and end from the driver's journal,
// and when the robot clicked, found a box and saw the click return.
#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace fiscal::bench {

struct ClickFigures {
    std::vector<double> toFirstCall;  // click to the step's first call, ms
    std::vector<double> fromLastCall; // its last call to the next input taken, ms
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times in microseconds on one steady clock. The next input taken is the
// first box after the last call, else the click's return.
inline ClickFigures clickFigures(const std::vector<std::string> &journal,
                                 const std::vector<long long> &clicked,
                                 const std::vector<long long> &returned,
                                 const std::vector<long long> &boxes)
{
    struct Call {
        long long start, end;
    };
    static const std::regex times(R"(us (\d+)-(\d+)\]$)");
    std::vector<Call> calls;
    for (const std::string &line : journal) {
        std::smatch match;
        if (std::regex_search(line, match, times))
            calls.push_back({std::stoll(match[1]), std::stoll(match[2])});
    }
    ClickFigures figures;
    for (std::size_t i = 0; i < clicked.size() && i < returned.size(); ++i) {
        std::vector<Call> mine;
        for (const Call &call : calls) {
            if (call.start >= clicked[i] && call.end <= returned[i])
                mine.push_back(call);
        }
        if (mine.empty())
            continue;
        const long long last = mine.back().end;
        long long next = returned[i];
        for (long long box : boxes) {
            if (box >= last && box < next)
                next = box;
        }
        figures.toFirstCall.push_back((mine.front().start - clicked[i]) / 1000.0);
        figures.fromLastCall.push_back((next - last) / 1000.0);
    }
    return figures;
}

}  // namespace fiscal::bench
