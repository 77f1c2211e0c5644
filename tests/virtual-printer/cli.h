// The command line run in this process, its output and errors caught.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "run.h"

namespace vpcli::test {

struct Ran {
    int status = -1;
    std::string out, err;
};

inline std::string caught(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

// As main() runs it: parsed, then run; bad arguments answer 2.
inline Ran ran(const std::vector<std::string> &args, PaperPictures &pictures)
{
    Ran result;
    const ParsedCommand parsed = parseCommand(args);
    if (!parsed.command) {
        result.status = kCannotRun;
        result.err = parsed.error;
        return result;
    }
    std::FILE *out = std::tmpfile(), *err = std::tmpfile();
    result.status = run(*parsed.command, pictures, out, err);
    result.out = caught(out);
    result.err = caught(err);
    return result;
}

// Pictures that note what they were asked to draw.
class NotedPictures : public PaperPictures {
public:
    bool draws(TapeFormat format) const override { return format != TapeFormat::Pdf || pdf; }
    std::string save(const std::string &, const impressora::Tape &, std::size_t from, std::size_t to,
                     TapeFormat as, const std::string &into, const std::vector<std::size_t> &cuts) override
    {
        powerCuts = cuts;
        first = from;
        last = to;
        format = as;
        path = into;
        return answer;
    }
    bool pdf = true;
    std::string answer;
    std::size_t first = 0, last = 0;
    std::vector<std::size_t> powerCuts;
    TapeFormat format = TapeFormat::Text;
    std::string path;
};

}  // namespace vpcli::test
