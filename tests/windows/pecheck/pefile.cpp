#include "pefile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pecheck {
namespace {

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
};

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
        std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
        return value;  // PE files are little-endian, as is every host we build on
    }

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

    std::size_t offsetOf(std::uint32_t rva) const
    {
        for (const Section &section : sections) {
            const std::uint32_t size = std::max(section.virtualSize, section.rawSize);
            if (rva >= section.virtualAddress && rva < section.virtualAddress + size)
                return section.rawOffset + (rva - section.virtualAddress);
        }
        throw std::runtime_error("address outside every section");
    }

private:
    std::vector<char> m_bytes;
};

void readExports(const Image &image, std::uint32_t directoryRva, PeFile &pe)
{
    if (directoryRva == 0)
        return;
    const std::size_t dir = image.offsetOf(directoryRva);
    const auto names = image.at<std::uint32_t>(dir + 24);
    const auto functionsRva = image.at<std::uint32_t>(dir + 28);
    const auto namesRva = image.at<std::uint32_t>(dir + 32);
    const auto ordinalsRva = image.at<std::uint32_t>(dir + 36);
    for (std::uint32_t i = 0; i < names; ++i) {
        const auto nameRva = image.at<std::uint32_t>(image.offsetOf(namesRva) + 4 * i);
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
    for (std::size_t entry = image.offsetOf(directoryRva);; entry += 20) {
        const auto lookupRva = image.at<std::uint32_t>(entry);
        const auto nameRva = image.at<std::uint32_t>(entry + 12);
        const auto addressRva = image.at<std::uint32_t>(entry + 16);
        if (nameRva == 0)
            return;
        ImportedLibrary library;
        library.name = image.textAt(image.offsetOf(nameRva));
        const std::size_t thunkSize = wide ? 8 : 4;
        std::size_t thunk = image.offsetOf(lookupRva != 0 ? lookupRva : addressRva);
        for (;; thunk += thunkSize) {
            const std::uint64_t value =
                wide ? image.at<std::uint64_t>(thunk) : image.at<std::uint32_t>(thunk);
            if (value == 0)
                break;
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
    const auto sectionCount = image.at<std::uint16_t>(header + 2);
    const auto optionalSize = image.at<std::uint16_t>(header + 16);
    const std::size_t optional = header + 20;
    const auto magic = image.at<std::uint16_t>(optional);
    const bool wide = magic == 0x20b;
    if (!wide && magic != 0x10b)
        throw std::runtime_error(path + ": unknown optional header");
    pe.imageBase = wide ? image.at<std::uint64_t>(optional + 24) : image.at<std::uint32_t>(optional + 28);
    const std::size_t directories = optional + (wide ? 112 : 96);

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
    readExports(image, image.at<std::uint32_t>(directories + 0 * 8), pe);
    readImports(image, image.at<std::uint32_t>(directories + 1 * 8), wide, pe);
    return pe;
}

}  // namespace pecheck
