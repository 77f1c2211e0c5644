// What a replay and a journal's figures print: plain lines for a person,
// or JSON Lines (one object a call, then the summary) for a program.
#pragma once

#include <cstdio>
#include <memory>

#include "replayer.h"
#include "stats.h"

namespace replay {

// A call as the journal shows it: DLLQ7_ExecutaComando(0, "VendeItem").
std::string shownCall(const fiscal::journal::Entry &entry);

std::unique_ptr<Report> textReport(std::FILE *out);
std::unique_ptr<Report> jsonReport(std::FILE *out);

void printStats(std::FILE *out, const fiscal::journal::Stats &stats, bool json);

// A JSON string of UTF-8 text.
std::string jsonString(std::string_view utf8);

}  // namespace replay
