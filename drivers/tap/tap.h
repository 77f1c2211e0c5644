// The tap: a driver face that loads the real driver (its target) at the
// first call, hands every call on to it unchanged and journals it: one line
// as the call starts, on disk before the target runs, and one as it returns,
// in the stand-in's journal notation, e.g.
//   14:03:05.655 4711 DLLQ7_ExecutaComando(0, "AbreCupomFiscal") ...
//   14:03:07.187 4711 DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = 0 [1532.104 ms]
// A target that cannot serve a call makes it answer the face's off-line code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "faces.h"
#include "files.h"

namespace tap {

// What a call shows of one argument.
std::string shown(std::int32_t number);
std::string shown(const char *text);
// A destination before the call (its bytes mean nothing yet) and after it.
std::string shownBefore(char *destination);
std::string shownAfter(char *destination, std::size_t size);

// The call's start, kept in plain values: a fault in the target leaves the
// forwarder without running destructors.
struct Started {
    void *target;  // null: the target cannot serve this call
    std::int64_t at;
};

class Tap {
public:
    // `face`: its functions in the order of the exports' indices.
    explicit Tap(const fiscal::faces::Face &face) : m_face(face) {}

    template <class... Shown>
    Started start(std::size_t function, const Shown &...args)
    {
        return begin(function, {args...});
    }
    template <class... Shown>
    void finish(std::size_t function, Started started, std::int32_t result, const Shown &...args)
    {
        end(function, started, result, {args...});
    }
    std::int32_t offline() const { return m_face.offline; }
    std::size_t outBufferSize() const { return m_face.outBufferSize; }

private:
    Started begin(std::size_t function, std::vector<std::string> args);
    void end(std::size_t function, Started started, std::int32_t result,
             std::vector<std::string> args);
    void load();
    void tell(const std::string &why);
    static void warn(const std::string &line);
    void openJournal(const std::string &setting, const std::string &defaultPath);
    std::string line(std::size_t function, const std::vector<std::string> &args) const;

    const fiscal::faces::Face &m_face;
    std::once_flag m_loaded;
    std::vector<void *> m_targets;
    fiscal::os::AppendFile m_journal;
};

}  // namespace tap
