/*
 * Writes Windows-1252 lines to the tape as UTF-8 while tracking the bytes they took, and fits
 * texts into 48 columns.
 */
#include "paper.h"

#include "cp1252.h"

namespace vprinter {

void TapeFile::printLine(std::string_view line)
{
    const std::string text = fiscal::cp1252::toUtf8(line);
    // The end offset counts the line break too: 5 bytes of text ending at 106 start at 100.
    const std::uint64_t end = m_file.appendLine(text);
    if (end == 0)
        return;
    // With other processes appending, the lines of one call may not touch:
    // the range spans from its first line to its last.
    const std::uint64_t start = end - text.size() - 1;
    if (m_printed)
        m_printed->last = end;
    else
        m_printed = TapeRange{start, end};
}

std::vector<std::string> wrap(std::string_view text)
{
    std::string clean(text);
    for (char &c : clean)
        if (fiscal::cp1252::isControl(static_cast<unsigned char>(c)))
            c = ' ';
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < clean.size(); at += kColumns)
        lines.push_back(clean.substr(at, kColumns));
    // Empty text still yields one empty line, which lets centred() call front().
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

std::string centred(std::string_view text)
{
    const std::string line = wrap(text).front();
    return std::string((kColumns - line.size()) / 2, ' ') + line;
}

std::string spread(std::string_view left, std::string_view right)
{
    std::string line(left);
    // When both texts together reach 48 characters, a single space parts them and the final cut
    // drops whatever runs over.
    const std::size_t room = line.size() + right.size() < kColumns
                                 ? kColumns - line.size() - right.size()
                                 : 1;
    line.append(room, ' ');
    line += right;
    return line.substr(0, kColumns);
}

}  // namespace vprinter
