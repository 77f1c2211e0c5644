/*
 * Loads a whole PE file into memory and walks its headers to fill a PeFile. readPeFile checks the
 * two signatures, picks the 32- or 64-bit layout and fills the section table of Image before
 * anything else, because the directory readers turn their RVAs into file offsets through it. Bytes
 * are read through Image::at, which checks the offset against the file's size, so a cut file ends
 * in std::runtime_error, not in a partial result. The version resource takes one more stage:
 * readVersion descends the resource tree to a leaf, and readBlock parses that leaf into nested
 * Blocks.
 */
#include "pefile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pecheck {
namespace {

// virtualAddress counts from the image base, rawOffset from the start of the file; offsetOf
// translates one into the other.
struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
};

// The file's bytes with the section table that maps RVAs onto them. Until readPeFile has filled
// `sections`, offsetOf matches nothing and throws.
class Image {
public:
    explicit Image(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    template <class T>
    T at(std::size_t offset) const
    {
        if (offset + sizeof(T) > m_bytes.size())
            throw std::runtime_error("truncated file");
        T value;
        // Copied, not cast, because a field may sit at an offset that is not aligned for T.
        std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
        return value;  // PE files are little-endian, as is every host we build on
    }

    // A string with no null before the end of the file ends in the exception from at().
    std::string textAt(std::size_t offset) const
    {
        std::string text;
        while (true) {
            const char c = at<char>(offset++);
            if (c == '\0')
                return text;
            text += c;
        }
    }

    std::vector<Section> sections;

    // With virtualAddress 0x1000 and rawOffset 0x400, RVA 0x1010 gives file offset 0x410. The
    // first section that covers the address wins.
    std::size_t offsetOf(std::uint32_t rva) const
    {
        for (const Section &section : sections) {
            // Either size can be the larger: raw data is padded to the file alignment, while the
            // virtual size may count a zero-filled tail that the file does not hold.
            const std::uint32_t size = std::max(section.virtualSize, section.rawSize);
            if (rva >= section.virtualAddress && rva < section.virtualAddress + size)
                return section.rawOffset + (rva - section.virtualAddress);
        }
        throw std::runtime_error("address outside every section");
    }

    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<char> m_bytes;
};

// Names and ordinals are parallel arrays: entry i of one belongs to entry i of the other. A
// function without a name has no entry in them and so is not listed.
void readExports(const Image &image, std::uint32_t directoryRva, PeFile &pe)
{
    // An RVA of zero means the file has no such directory, and the list stays empty.
    if (directoryRva == 0)
        return;
    const std::size_t dir = image.offsetOf(directoryRva);
    const auto names = image.at<std::uint32_t>(dir + 24);
    const auto functionsRva = image.at<std::uint32_t>(dir + 28);
    const auto namesRva = image.at<std::uint32_t>(dir + 32);
    const auto ordinalsRva = image.at<std::uint32_t>(dir + 36);
    for (std::uint32_t i = 0; i < names; ++i) {
        const auto nameRva = image.at<std::uint32_t>(image.offsetOf(namesRva) + 4 * i);
        // This is a zero-based index into the function table, without the ordinal base: an index
        // of 3 reads the RVA 12 bytes into that table.
        const auto index = image.at<std::uint16_t>(image.offsetOf(ordinalsRva) + 2 * i);
        Export entry;
        entry.name = image.textAt(image.offsetOf(nameRva));
        entry.rva = image.at<std::uint32_t>(image.offsetOf(functionsRva) + 4 * index);
        pe.exports.push_back(entry);
    }
}

void readImports(const Image &image, std::uint32_t directoryRva, bool wide, PeFile &pe)
{
    if (directoryRva == 0)
        return;
    // The 20-byte descriptors come without a count; one with a zero name RVA ends the list.
    for (std::size_t entry = image.offsetOf(directoryRva);; entry += 20) {
        const auto lookupRva = image.at<std::uint32_t>(entry);
        const auto nameRva = image.at<std::uint32_t>(entry + 12);
        const auto addressRva = image.at<std::uint32_t>(entry + 16);
        if (nameRva == 0)
            return;
        ImportedLibrary library;
        library.name = image.textAt(image.offsetOf(nameRva));
        const std::size_t thunkSize = wide ? 8 : 4;
        // The lookup table may be absent (RVA 0). The address table then serves, since in the file
        // it holds the same kind of entries until the loader overwrites them.
        std::size_t thunk = image.offsetOf(lookupRva != 0 ? lookupRva : addressRva);
        for (;; thunk += thunkSize) {
            const std::uint64_t value =
                wide ? image.at<std::uint64_t>(thunk) : image.at<std::uint32_t>(thunk);
            if (value == 0)
                break;
            // The top bit marks an import by ordinal: in a 32-bit file 0x80000007 is ordinal 7 and
            // the name stays empty. Otherwise the value is the RVA of a hint and a name.
            const std::uint64_t byOrdinal = wide ? (1ull << 63) : (1ull << 31);
            Import function;
            if (value & byOrdinal)
                function.ordinal = static_cast<std::uint16_t>(value & 0xffff);
            else  // hint (2 bytes), then the name
                function.name = image.textAt(image.offsetOf(static_cast<std::uint32_t>(value)) + 2);
            library.functions.push_back(function);
        }
        pe.imports.push_back(library);
    }
}

// The UTF-16 text of `units` code units at `offset`, as UTF-8 (up to its
// first null).
std::string utf8At(const Image &image, std::size_t offset, std::size_t units)
{
    std::string text;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t c = image.at<std::uint16_t>(offset + 2 * i);
        if (c == 0)
            break;
        // Characters above U+FFFF take two units: 0xd83d 0xde00 becomes 0x10000 + (0x3d << 10) +
        // 0x200 = 0x1f600. The `++i` below consumes the second unit.
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < units) {
            const std::uint32_t low = image.at<std::uint16_t>(offset + 2 * ++i);
            c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E7 becomes 0xc3 0xa7. The longer forms below add 6
            // bits per further byte.
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xe0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return text;
}

// One block of a version resource: length, value length, type (1: text),
// a null-ended UTF-16 key, then the value and the child blocks, each on a
// 32-bit boundary from the resource's start.
struct Block {
    std::string key;
    std::size_t value = 0;        // file offset of the value
    std::size_t valueLength = 0;  // bytes; for text, UTF-16 units
    bool text = false;
    std::vector<Block> children;
};

// Rounds up to a multiple of 4 counted from `base`, not from the start of the file: with base
// 0x402, offset 0x409 becomes 0x40a.
std::size_t aligned(std::size_t offset, std::size_t base)
{
    return base + ((offset - base + 3) & ~std::size_t{3});
}

// Recursive: `base` stays the start of the resource, for alignment, while `end` is the end of the
// parent, which a child may not pass.
Block readBlock(const Image &image, std::size_t base, std::size_t at, std::size_t end, int depth = 0)
{
    const auto length = image.at<std::uint16_t>(at);
    const std::size_t blockEnd = at + length;
    // The minimum of 6 bytes is the header; it also makes the child loop below move forward each
    // time. The depth limit bounds the recursion on a hostile nesting.
    if (length < 6 || blockEnd > end || depth > 4)
        throw std::runtime_error("malformed version resource");
    Block block;
    block.valueLength = image.at<std::uint16_t>(at + 2);
    block.text = image.at<std::uint16_t>(at + 4) == 1;
    std::size_t p = at + 6;
    std::size_t keyUnits = 0;
    while (image.at<std::uint16_t>(p + 2 * keyUnits) != 0)
        ++keyUnits;
    block.key = utf8At(image, p, keyUnits);
    p = aligned(p + 2 * (keyUnits + 1), base);
    block.value = p;
    // A text value is counted in UTF-16 units, so a length of 6 takes 12 bytes.
    p = aligned(p + (block.text ? 2 * block.valueLength : block.valueLength), base);
    // Fewer than 6 bytes left cannot hold another header, only padding.
    while (p + 6 <= blockEnd) {
        const auto childLength = image.at<std::uint16_t>(p);
        block.children.push_back(readBlock(image, base, p, blockEnd, depth + 1));
        p = aligned(p + childLength, base);
    }
    return block;
}

// The first entry of a resource directory level (`id`: that ID only).
std::uint32_t firstEntry(const Image &image, std::size_t directory, int id, bool &found)
{
    // Named entries come first, then those with IDs, in a single array of 8-byte entries after the
    // 16-byte header.
    const auto named = image.at<std::uint16_t>(directory + 12);
    const auto ids = image.at<std::uint16_t>(directory + 14);
    for (std::uint32_t i = 0; i < std::uint32_t{named} + ids; ++i) {
        const std::size_t entry = directory + 16 + 8 * i;
        const auto name = image.at<std::uint32_t>(entry);
        // A negative id accepts whichever entry comes first. A named entry has its top bit set, so
        // it never equals a non-negative id.
        if (id >= 0 && name != static_cast<std::uint32_t>(id))
            continue;
        found = true;
        return image.at<std::uint32_t>(entry + 4);
    }
    found = false;
    return 0;
}

void readVersion(const Image &image, std::uint32_t directoryRva, VersionInfo &version)
{
    if (directoryRva == 0)
        return;
    constexpr int kVersionType = 16;
    const std::size_t root = image.offsetOf(directoryRva);
    bool found = false;
    std::uint32_t next = firstEntry(image, root, kVersionType, found);
    // The top bit of an entry marks a subdirectory, and the rest is its offset from the root of
    // the resource tree. Only the first name and first language are followed.
    for (int level = 0; found && level < 2; ++level) {  // the name, then the language
        if (!(next & 0x80000000u))
            throw std::runtime_error("malformed resource directory");
        next = firstEntry(image, root + (next & 0x7fffffffu), -1, found);
    }
    // Without a version resource `present` stays false and no error is raised.
    if (!found || (next & 0x80000000u))
        return;
    const std::size_t leaf = root + next;
    // Unlike the offsets inside the tree, the leaf holds an RVA for its data.
    const std::size_t data = image.offsetOf(image.at<std::uint32_t>(leaf));
    const std::size_t size = image.at<std::uint32_t>(leaf + 4);
    if (data + size > image.size())
        throw std::runtime_error("version resource beyond the file");
    const Block info = readBlock(image, data, data, data + size);
    if (info.key != "VS_VERSION_INFO" || info.valueLength < 52 ||
        image.at<std::uint32_t>(info.value) != 0xfeef04bd)
        throw std::runtime_error("no VS_VERSION_INFO in the version resource");
    // Splits two 32-bit words, the more significant first: 0x00010002 and 0x00030004 give 1, 2, 3,
    // 4.
    const auto halves = [&](std::size_t at) {
        const auto high = image.at<std::uint32_t>(at);
        const auto low = image.at<std::uint32_t>(at + 4);
        return std::array<std::uint16_t, 4>{
            static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
    };
    version.present = true;
    version.fileVersion = halves(info.value + 8);
    version.productVersion = halves(info.value + 16);
    version.fileType = image.at<std::uint32_t>(info.value + 36);
    for (const Block &child : info.children) {
        if (child.key != "StringFileInfo" || child.children.empty())
            continue;
        const Block &table = child.children.front();
        version.language = table.key;
        // If a key occurs twice, the later value replaces the earlier one.
        for (const Block &string : table.children)
            version.strings[string.key] = utf8At(image, string.value, string.valueLength);
    }
}

}  // namespace

PeFile readPeFile(const std::string &path)
{
    Image image(path);
    if (image.at<std::uint16_t>(0) != 0x5a4d)
        throw std::runtime_error(path + ": no MZ header");
    const auto peOffset = image.at<std::uint32_t>(0x3c);
    if (image.at<std::uint32_t>(peOffset) != 0x00004550)
        throw std::runtime_error(path + ": no PE signature");
    PeFile pe;
    const std::size_t header = peOffset + 4;
    pe.machine = image.at<std::uint16_t>(header);
    pe.dll = (image.at<std::uint16_t>(header + 18) & 0x2000) != 0;
    const auto sectionCount = image.at<std::uint16_t>(header + 2);
    const auto optionalSize = image.at<std::uint16_t>(header + 16);
    const std::size_t optional = header + 20;
    const auto magic = image.at<std::uint16_t>(optional);
    // The magic decides the widths and offsets below: the 64-bit layout has an 8-byte image base
    // at 24, the 32-bit one 4 bytes at 28, which also shifts the directories.
    const bool wide = magic == 0x20b;
    if (!wide && magic != 0x10b)
        throw std::runtime_error(path + ": unknown optional header");
    pe.imageBase = wide ? image.at<std::uint64_t>(optional + 24) : image.at<std::uint32_t>(optional + 28);
    const std::size_t directories = optional + (wide ? 112 : 96);

    // The section table starts where the optional header ends by its own stated size, which can
    // vary.
    const std::size_t sectionTable = optional + optionalSize;
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = sectionTable + 40 * i;
        Section section;
        section.virtualSize = image.at<std::uint32_t>(at + 8);
        section.virtualAddress = image.at<std::uint32_t>(at + 12);
        section.rawSize = image.at<std::uint32_t>(at + 16);
        section.rawOffset = image.at<std::uint32_t>(at + 20);
        image.sections.push_back(section);
    }
    // Each directory entry is an RVA and a size, 8 bytes together; just the RVA is used. Entries
    // 0, 1 and 2 are exports, imports and resources. The sections must be loaded by now.
    readExports(image, image.at<std::uint32_t>(directories + 0 * 8), pe);
    readImports(image, image.at<std::uint32_t>(directories + 1 * 8), wide, pe);
    readVersion(image, image.at<std::uint32_t>(directories + 2 * 8), pe.version);
    return pe;
}

}  // namespace pecheck
