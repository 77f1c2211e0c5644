// Each command on a chosen printer; exit statuses as run.h says.
#pragma once

#include <cstdio>
#include <string>

#include "arguments.h"
#include "pictures.h"
#include "printerfolder.h"

namespace vpcli {

using impressora::PrinterFiles;

// Says why on `err` ("virtual-printer: ...") and answers `status`.
int said(std::FILE *err, int status, const std::string &why);

int setLines(const Command &command, const PrinterFiles &files, std::FILE *err);
int clearLines(const Command &command, const PrinterFiles &files, std::FILE *err);
int snapshot(const Command &command, const PrinterFiles &files, std::FILE *out, std::FILE *err);
int tape(const Command &command, const PrinterFiles &files, PaperPictures &pictures,
         std::FILE *out, std::FILE *err);
int wait(const Command &command, const PrinterFiles &files, std::FILE *err);

}  // namespace vpcli
