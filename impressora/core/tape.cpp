/*
 * Keeps a printer's tape as numbered lines and groups them into titled pieces: documents and what
 * is printed between them. append() cuts text into lines, stores them in blocks and hands each to
 * place(), which builds the pieces. When a new block starts, the filled one moves to a small cache
 * if a tape path is set, and blockText() reads it from the file again once it has been pushed out.
 * Block offsets and the start of one line in 32 turn line numbers into byte offsets and back.
 * readLinesFrom() therefore comes before the first append().
 */
#include "tape.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "sharedfile.h"

namespace impressora {
namespace {

// How the virtual printer opens each document: a rule of '=' and then its
// title, centred (drivers/printer/forms.cpp). Any document ends with a rule
// of '=' too; what prints between documents (line feeds, "DIA FECHADO")
// makes pieces of its own.
struct Opening {
    std::string_view printed;
    std::string_view title;
};
constexpr std::array kOpenings{
    Opening{"IMPRESSORA FISCAL VIRTUAL", "Cupom fiscal"},
    Opening{"CANCELAMENTO DE CUPOM FISCAL", "Cancelamento de cupom fiscal"},
    Opening{"COMPROVANTE DE CREDITO OU DEBITO", "Comprovante vinculado"},
    Opening{"LEITURA X", "Leitura X"},
    Opening{"REDUCAO Z", "Redução Z"},
};
constexpr std::string_view kCooPrefix = "COO: ";
constexpr std::string_view kCouponCancelled = "CUPOM FISCAL CANCELADO";
constexpr std::string_view kDayClosed = "DIA FECHADO";

// Fewer than 8 characters make no rule, so a short "===" opens no document.
bool isRule(std::string_view line, char c)
{
    return line.size() >= 8 && std::all_of(line.begin(), line.end(), [c](char each) { return each == c; });
}

std::string_view trimmedText(std::string_view line)
{
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

const Opening *openingOf(std::string_view line)
{
    const std::string_view text = trimmedText(line);
    for (const Opening &opening : kOpenings)
        if (text == opening.printed)
            return &opening;
    return nullptr;
}

// Every title a piece starts with: a document's before its second line
// tells what it is, each opening's, and the pieces' printed between them.
constexpr std::size_t kAnyDocument = 0;
constexpr std::size_t kFirstOpening = 1;
// With five openings, documents take 0 to 5, line feeds 6, the closed day 7 and other text 8.
constexpr std::size_t kLineFeeds = kFirstOpening + kOpenings.size();
constexpr std::size_t kDayClosedPiece = kLineFeeds + 1, kTextPiece = kLineFeeds + 2;
constexpr std::array<std::string_view, kTextPiece + 1> kTitles = [] {
    std::array<std::string_view, kTextPiece + 1> titles{};
    titles[kAnyDocument] = "Documento";
    for (std::size_t i = 0; i < kOpenings.size(); ++i)
        titles[kFirstOpening + i] = kOpenings[i].title;
    titles[kLineFeeds] = "Avanço de linhas";
    titles[kDayClosedPiece] = "Dia fechado";
    titles[kTextPiece] = "Texto";
    return titles;
}();

// `opening` has to be an element of kOpenings itself, not a copy, since its number comes from its
// address: LEITURA X at index 3 gives 4.
std::uint8_t titleOf(const Opening &opening)
{
    return static_cast<std::uint8_t>(kFirstOpening + std::size_t(&opening - kOpenings.data()));
}

// A piece printed between documents, by what it holds.
std::uint8_t looseTitle(std::string_view line)
{
    const std::string_view text = trimmedText(line);
    if (text.empty())
        return kLineFeeds;
    if (text == kDayClosed)
        return kDayClosedPiece;
    return kTextPiece;
}

}  // namespace

constexpr std::size_t kBlockBytes = 1 << 19;
// Every this many lines a start is kept: finding a line reads a few
// kilobytes of its block at most.
constexpr std::size_t kMarkLines = 32;
// Besides the newest block: a screenful across a block's end, a document
// being saved, and the one just filled, while staying a few megabytes.
constexpr std::size_t kCachedBlocks = 3;

void Tape::readLinesFrom(std::string tapePath) { m_tapePath = std::move(tapePath); }

void Tape::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_blockWhole.clear();
    m_cache.clear();
    m_cache.shrink_to_fit();
    m_spare = std::string();
    m_blockFirstLine.clear();
    m_blockOffset.clear();
    m_lines = 0;
    m_marks.clear();
    m_unended.clear();
    m_size = 0;
    m_documents.clear();
    m_added = std::string();
    m_open = false;
    m_lastLoose = false;
    m_lastRule = false;
}

std::size_t Tape::lineCount() const { return m_lines; }

// The last block starting at or before `line`. Callers check `line` against m_lines first, so
// there is a block to find.
std::size_t Tape::blockOf(std::size_t line) const
{
    const auto after = std::upper_bound(m_blockFirstLine.begin(), m_blockFirstLine.end(), line);
    return static_cast<std::size_t>(after - m_blockFirstLine.begin()) - 1;
}

std::size_t Tape::endOfBlock(std::size_t block) const
{
    return block + 1 < m_blocks.size() ? m_blockFirstLine[block + 1] : m_lines;
}

std::uint64_t Tape::sizeOfBlock(std::size_t block) const
{
    return (block + 1 < m_blockOffset.size() ? m_blockOffset[block + 1] : m_size) -
           m_blockOffset[block];
}

Tape::Cached &Tape::freeSlot() const
{
    if (m_cache.size() < kCachedBlocks)
        return m_cache.emplace_back();
    return *std::min_element(m_cache.begin(), m_cache.end(),
                             [](const Cached &a, const Cached &b) { return a.used < b.used; });
}

// Empty means that the block can't be read just now or that its file no longer matches. Otherwise
// the view points into m_blocks or a cache slot and holds only until that slot is reused or the
// tape changes, so callers use it at once.
std::string_view Tape::blockText(std::size_t block) const
{
    if (!m_blocks[block].empty() || block + 1 == m_blocks.size())
        return m_blocks[block];
    ++m_uses;
    for (Cached &cached : m_cache) {
        if (cached.block == block) {
            cached.used = m_uses;
            return cached.text;
        }
    }
    const std::uint64_t size = sizeOfBlock(block);
    SharedRead got = readShared(m_tapePath, m_blockOffset[block], static_cast<std::size_t>(size));
    // Missing or locked for now: tried again when next asked.
    if (got.outcome != SharedRead::Outcome::Read)
        return {};
    // Cut or written again since: its lines show empty until the follower
    // starts the tape again.
    if (got.bytes.size() != size || (m_blockWhole[block] && !wholeLines(block, got.bytes)))
        got.bytes.clear();
    // An emptied text is cached as well, so a file that no longer matches is not read again for
    // each line asked of this block.
    Cached &slot = freeSlot();
    slot = {block, std::move(got.bytes), m_uses};
    return slot.text;
}

// True when the text has as many line ends as the block has lines. A block holding an unended line
// fails this in letGo(), so m_blockWhole is false for it and a later read compares only its size.
bool Tape::wholeLines(std::size_t block, std::string_view text) const
{
    if (text.empty() || text.back() != '\n')
        return false;
    const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return ends == endOfBlock(block) - m_blockFirstLine[block];
}

// Gives the offset just past the line, its '\n' included. A line appended without one has its
// length in m_unended, which is sorted because append() adds in line order; looking for '\n' there
// would run on into the next line.
std::size_t Tape::endIn(std::size_t index, std::size_t start, std::string_view text) const
{
    if (!m_unended.empty()) {
        const auto unended = std::ranges::lower_bound(m_unended, index, {}, &std::pair<std::size_t, std::uint32_t>::first);
        if (unended != m_unended.end() && unended->first == index)
            return std::min(text.size(), start + unended->second);
    }
    const auto end = text.find('\n', start);
    return end == std::string_view::npos ? text.size() : end + 1;
}

std::size_t Tape::startIn(std::size_t block, std::size_t index, std::string_view text) const
{
    std::size_t line = index - index % kMarkLines, start = 0;
    if (line >= m_blockFirstLine[block])
        start = m_marks[line / kMarkLines];
    else
        line = m_blockFirstLine[block];
    for (; line < index; ++line)
        start = endIn(line, start, text);
    return start;
}

// Called while `block` is still the last one, as wholeLines() then counts its lines up to m_lines.
// Without a tape path the text stays in m_blocks, which is its only copy here.
void Tape::letGo(std::size_t block)
{
    m_blockWhole.push_back(wholeLines(block, m_blocks[block]));
    if (m_tapePath.empty())
        return;
    Cached &slot = freeSlot();
    // The block it pushes out lends its memory to the next one: a long tape
    // read in takes the same few megabytes over and over.
    m_spare = std::move(slot.text);
    slot = {block, std::exchange(m_blocks[block], std::string()), ++m_uses};
}

std::string_view Tape::line(std::size_t index) const
{
    if (index >= m_lines)
        return {};
    const std::size_t block = blockOf(index);
    const std::string_view text = blockText(block);
    if (text.empty())
        return {};
    const std::size_t start = startIn(block, index, text);
    std::size_t end = endIn(index, start, text);
    // Without its line end.
    if (end > start && text[end - 1] == '\n')
        --end;
    if (end > start && text[end - 1] == '\r')
        --end;
    return text.substr(start, end - start);
}

std::uint64_t Tape::offsetOfLine(std::size_t index) const
{
    if (index >= m_lines)
        return m_size;
    const std::size_t block = blockOf(index);
    const std::string_view text = blockText(block);
    // A file cut since: the nearest start kept.
    if (text.empty())
        return m_blockOffset[block] + startIn(block, index - index % kMarkLines, text);
    return m_blockOffset[block] + startIn(block, index, text);
}

// An offset anywhere in a line, its line end included, gives that line. At or past m_size the
// answer is lineCount(), which callers have to test for.
std::size_t Tape::lineAtOffset(std::uint64_t offset) const
{
    if (offset >= m_size)
        return lineCount();
    const auto block = static_cast<std::size_t>(
        std::upper_bound(m_blockOffset.begin(), m_blockOffset.end(), offset) -
        m_blockOffset.begin() - 1);
    const auto inBlock = static_cast<std::size_t>(offset - m_blockOffset[block]);
    // The last kept start at or before it, then line by line.
    const std::size_t firstLine = m_blockFirstLine[block], end = endOfBlock(block);
    const auto marked = std::views::iota((firstLine + kMarkLines - 1) / kMarkLines,
                                         (end + kMarkLines - 1) / kMarkLines);
    const auto after = std::ranges::upper_bound(marked, inBlock, {},
                                                [this](std::size_t i) { return std::size_t(m_marks[i]); });
    std::size_t line = after == marked.begin() ? firstLine : (*(after - 1)) * kMarkLines;
    std::size_t start = after == marked.begin() ? 0 : m_marks[*(after - 1)];
    const std::string_view text = blockText(block);
    if (text.empty())
        return line;  // a file cut since
    // With lines starting at 0, 10 and 25 and inBlock at 12, 10 is not past 12, so the scan moves
    // to the second line; 25 is, so it stops there.
    for (std::size_t next; line + 1 < end && (next = endIn(line, start, text)) <= inBlock; ++line)
        start = next;
    return line;
}

std::size_t Tape::documentCount() const { return m_documents.size(); }

Document Tape::document(std::size_t index) const
{
    if (index >= m_documents.size())
        throw std::out_of_range("no such document");
    const Piece &piece = m_documents[index];
    std::string title(kTitles[piece.title]);
    title += addedTo(piece);
    return {static_cast<std::size_t>(piece.firstLine()), piece.lineCount, std::move(title)};
}

std::string_view Tape::addedTo(const Piece &piece) const
{
    return std::string_view(m_added).substr(piece.addedAt, piece.addedLength);
}

// Added text goes at the end of the shared m_added, so only the newest piece can grow. Its length
// is a 16-bit field, hence the cut at 0xffff in all.
void Tape::add(std::string_view text)
{
    Piece &newest = m_documents.back();
    text = text.substr(0, 0xffff - newest.addedLength);  // a title's, not a line's
    m_added += text;
    newest.addedLength = static_cast<std::uint16_t>(newest.addedLength + text.size());
}

std::size_t Tape::documentOfLine(std::size_t line) const
{
    const auto all = std::views::iota(std::size_t(0), m_documents.size());
    const auto after = std::ranges::upper_bound(all, std::uint64_t(line), {}, [this](std::size_t i) {
        return m_documents[i].firstLine();
    });
    if (after == all.begin())
        return documentCount();
    return *after - 1;
}

std::string Tape::text(std::size_t firstLine, std::size_t lineCount) const
{
    std::string text;
    for (std::size_t i = firstLine; i < firstLine + lineCount && i < m_lines; ++i) {
        text += line(i);
        text += '\n';
    }
    return text;
}

void Tape::append(std::string_view lines)
{
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const std::size_t length = end == std::string_view::npos ? lines.size() : end + 1;
        // A line never spans two blocks.
        if (m_blocks.empty() || m_blocks.back().size() + length > m_blocks.back().capacity()) {
            if (!m_blocks.empty())
                letGo(m_blocks.size() - 1);
            std::string &fresh = m_blocks.emplace_back(std::exchange(m_spare, std::string()));
            fresh.clear();
            // The capacity reserved here is the fill limit tested above: 512 KiB, or more for a
            // single longer line.
            fresh.reserve(std::max(kBlockBytes, length));
            m_blockFirstLine.push_back(m_lines);
            m_blockOffset.push_back(m_size);
        }
        std::string &block = m_blocks.back();
        // A mark is where the line starts in its block, so it is taken before the line is
        // appended.
        if (m_lines % kMarkLines == 0)
            m_marks.push_back(static_cast<std::uint32_t>(block.size()));
        // Text without a line end still makes a line of its own, and the next append() starts
        // another.
        if (end == std::string_view::npos)
            m_unended.emplace_back(m_lines, static_cast<std::uint32_t>(length));
        block.append(lines.substr(0, length));
        m_size += length;
        std::string_view text = lines.substr(0, length);
        lines.remove_prefix(length);
        // Without its line end.
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        place(m_lines++, text);
    }
}

void Tape::place(std::size_t index, std::string_view text)
{
    static_assert(sizeof(Piece) <= 16);
    const bool rule = isRule(text, '=');
    const bool afterRule = std::exchange(m_lastRule, rule);
    // The first line's number is kept in 40 bits, 32 low and 8 high, which helps hold a Piece to
    // 16 bytes.
    const auto start = [&](std::size_t first, std::uint32_t lines, std::uint8_t title) {
        m_documents.push_back({static_cast<std::uint32_t>(first), lines,
                               static_cast<std::uint32_t>(m_added.size()), 0,
                               static_cast<std::uint8_t>(std::uint64_t(first) >> 32), title});
    };
    if (m_open) {
        Piece &current = m_documents.back();
        ++current.lineCount;
        if (current.lineCount == 2) {
            if (const Opening *opening = openingOf(text))
                current.title = titleOf(*opening);
        } else if (text.starts_with(kCooPrefix) &&
                   addedTo(current).find(" COO ") == std::string_view::npos) {
            // Only the first COO is taken: "COO: 000123" turns "Cupom fiscal" into "Cupom fiscal
            // COO 000123", and the " COO " now in it keeps later ones out.
            add(" COO ");
            add(trimmedText(text.substr(kCooPrefix.size())));
        } else if (trimmedText(text) == kCouponCancelled) {
            add(" (cancelado)");
        }
        if (rule)
            m_open = false;
        return;
    }
    if (rule) {
        start(index, 1, kAnyDocument);
        m_open = true;
        m_lastLoose = false;
        return;
    }
    // A title right after the rule that closed a document: that rule opened
    // this one, and the one before was cut short (the printer restarted in
    // the middle of it).
    if (const Opening *opening = openingOf(text);
        opening && !m_documents.empty() && !m_lastLoose && afterRule &&
        m_documents.back().lineCount > 1) {
        --m_documents.back().lineCount;
        start(index - 1, 2, titleOf(*opening));
        m_open = true;
        return;
    }
    const std::uint8_t title = looseTitle(text);
    // Neighbours of one kind make one piece: three blank lines, DIA FECHADO and two blank lines
    // give pieces of 3, 1 and 2 lines.
    if (m_lastLoose && m_documents.back().title == title) {
        ++m_documents.back().lineCount;
        return;
    }
    start(index, 1, title);
    m_lastLoose = true;
}

}  // namespace impressora
