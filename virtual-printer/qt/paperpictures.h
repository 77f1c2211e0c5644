// The tape's pictures as a module of their own, loaded only when a
// picture is asked for: the program's other commands start without Qt
// (its libraries cost more than a status takes).
#pragma once

#include <cstddef>

#define VIRTUAL_PRINTER_PICTURES_MODULE "libvirtual-printer-pictures.so"
#define VIRTUAL_PRINTER_SAVE_PAPER "virtual_printer_save_paper"

extern "C" {
// Documents [first, last] of the tape file `tapePath` into `path` as the
// window saves them (`pdf`: a PDF, else a PNG), with the marks of the
// `cutCount` power cuts `cuts` (the lines printed before each). 0 on
// success, else 1 with the reason in `error` (UTF-8, cut to `errorSize`).
typedef int (*SavePaper)(const char *tapePath, std::size_t first, std::size_t last, int pdf,
                         const std::size_t *cuts, std::size_t cutCount, const char *path, char *error,
                         std::size_t errorSize);
}
