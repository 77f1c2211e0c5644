/*
 * Settles which files a command works on, and reads a file whole with three outcomes kept apart.
 * The sources are tried in turn and the first that answers ends the search.
 */
#include "printerchoice.h"

#include <filesystem>
#include <system_error>

#include "sharedfile.h"

namespace vpcli {
namespace {

// Going through u8string makes the path decode as UTF-8 on Windows as well. With the error code, a
// look-up that fails answers false instead of throwing.
bool isFolder(const std::string &utf8)
{
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())),
                                         error);
}

// The state and control files are small; anything this long is not one.
constexpr std::size_t kWholeFileLimit = 64 << 20;

}  // namespace

std::optional<impressora::PrinterFiles> choosePrinter(const std::optional<std::string> &folder,
                                                  std::string &error)
{
    // A named folder is final: a wrong name fails here, and does not fall through to another
    // printer that the command would then change.
    if (folder) {
        if (!isFolder(*folder)) {
            error = "no printer folder \"" + *folder + "\"";
            return std::nullopt;
        }
        return impressora::filesInFolder(*folder);
    }
    if (auto files = impressora::filesFromEnvironment())
        return files;
    for (const impressora::KnownFolder &known : impressora::knownFolders())
        if (isFolder(known.folder))
            return impressora::filesInFolder(known.folder);
    error = "no printer: give --printer FOLDER, or set VIRTUAL_PRINTER_STATE and the others "
            "(neither cupomtef's nor Kesta's folder exists yet)";
    return std::nullopt;
}

Read readWhole(const std::string &path, std::string &text, std::string &error)
{
    // An empty path is a file the printer does not keep, which counts as missing, not as an error.
    // `text` is assigned only on Got, so callers keep what they had in it otherwise.
    if (path.empty())
        return Read::Missing;
    impressora::SharedRead got = impressora::readShared(path, 0, kWholeFileLimit);
    switch (got.outcome) {
    case impressora::SharedRead::Outcome::Read:
        text = std::move(got.bytes);
        return Read::Got;
    case impressora::SharedRead::Outcome::Missing:
        return Read::Missing;
    case impressora::SharedRead::Outcome::Failed:
        break;
    }
    error = "\"" + path + "\" cannot be read: " + got.error;
    return Read::Failed;
}

}  // namespace vpcli
