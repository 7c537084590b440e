#include "platform/resources.h"

#include <QFile>

// Registers the compiled script with the Qt resource tree. Calling the initialiser by name
// also makes the linker keep its object even when it sits in a static library.
static void InitEmbeddedResources()
{
    Q_INIT_RESOURCE(nuvrel);
}

namespace {

// Where res/CMakeLists.txt puts the compiled script in the Qt resource tree.
constexpr char kResourcePath[] = ":/nuvrel/nuvrel.res";

WORD ReadWord(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD ReadDword(const BYTE* p) { return DWORD(ReadWord(p)) | (DWORD(ReadWord(p + 2)) << 16); }
std::size_t AlignDword(std::size_t n) { return (n + 3) & ~std::size_t(3); }

struct Entry {
    ResourceKey key;
    std::size_t offset;
    std::size_t size;
};

struct ResFile {
    std::vector<BYTE> bytes;
    std::vector<Entry> entries;
};

// A type or name in a resource header: 0xFFFF then an ordinal, or a NUL-terminated UTF-16
// name. Advances `pos`; false when it runs past `end`.
bool ReadHeaderId(const std::vector<BYTE>& b, std::size_t& pos, std::size_t end, unsigned& ordinal)
{
    if (pos + 2 > end)
        return false;
    if (ReadWord(&b[pos]) == 0xFFFF) {
        if (pos + 4 > end)
            return false;
        ordinal = ReadWord(&b[pos + 2]);
        pos += 4;
        return true;
    }
    ordinal = 0;
    for (;;) {
        if (pos + 2 > end)
            return false;
        const WORD unit = ReadWord(&b[pos]);
        pos += 2;
        if (unit == 0)
            return true;
    }
}

// The .res layout: a sequence of DWORD-aligned entries, each a header (DataSize, HeaderSize,
// TYPE, NAME, DataVersion, MemoryFlags, LanguageId, Version, Characteristics) and its data.
// The file opens with an empty entry of type 0 that marks the format; it is skipped.
std::vector<Entry> IndexEntries(const std::vector<BYTE>& b)
{
    std::vector<Entry> entries;
    std::size_t pos = 0;
    while (pos + 8 <= b.size()) {
        const DWORD dataSize = ReadDword(&b[pos]);
        const DWORD headerSize = ReadDword(&b[pos + 4]);
        if (headerSize < 8 || headerSize > b.size() - pos || dataSize > b.size() - pos - headerSize)
            break;
        const std::size_t headerEnd = pos + headerSize;
        std::size_t p = pos + 8;
        unsigned type = 0, id = 0;
        if (!ReadHeaderId(b, p, headerEnd, type) || !ReadHeaderId(b, p, headerEnd, id))
            break;
        p = AlignDword(p);
        if (p + 16 > headerEnd)
            break;
        const WORD language = ReadWord(&b[p + 6]);
        const bool marker = dataSize == 0 && type == 0 && id == 0;
        if (!marker)
            entries.push_back({{type, id, language}, headerEnd, dataSize});
        pos = AlignDword(headerEnd + dataSize);
    }
    return entries;
}

ResFile LoadResFile()
{
    InitEmbeddedResources();
    ResFile file;
    QFile source(QString::fromLatin1(kResourcePath));
    if (source.open(QIODevice::ReadOnly)) {
        const QByteArray data = source.readAll();
        file.bytes.assign(data.begin(), data.end());
        file.entries = IndexEntries(file.bytes);
    }
    return file;
}

// Read on first use and kept for the life of the process (never destroyed, so lookups stay
// valid during static destruction).
const ResFile& Resources()
{
    static const ResFile* file = new ResFile(LoadResFile());
    return *file;
}

void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Utf16LeToUtf8(const BYTE* data, std::size_t units)
{
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        const unsigned unit = ReadWord(data + 2 * i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const unsigned low = ReadWord(data + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            out += '?';
        else
            AppendUtf8(out, unit);
    }
    return out;
}

ResourceData FindResourceData(unsigned type, unsigned id, WORD language)
{
    const ResFile& file = Resources();
    for (const Entry& e : file.entries) {
        if (e.key.type == type && e.key.id == id && e.key.language == language)
            return {file.bytes.data() + e.offset, e.size};
    }
    return {};
}

std::vector<ResourceKey> ListResources()
{
    std::vector<ResourceKey> keys;
    for (const Entry& e : Resources().entries)
        keys.push_back(e.key);
    return keys;
}

// String tables hold 16 strings per resource: block id/16 + 1, each string a WORD length in
// UTF-16 units followed by its text (no terminator); length 0 means there is no string.
bool LoadResourceString(unsigned id, std::string& utf8)
{
    const ResourceData block = FindResourceData(RT_STRING, id / 16 + 1);
    std::size_t pos = 0;
    for (unsigned index = 0; block && index < 16; ++index) {
        if (pos + 2 > block.size)
            return false;
        const std::size_t length = ReadWord(block.data + pos);
        pos += 2;
        if (pos + 2 * length > block.size)
            return false;
        if (index == id % 16) {
            if (length == 0)
                return false;
            utf8 = Utf16LeToUtf8(block.data + pos, length);
            return true;
        }
        pos += 2 * length;
    }
    return false;
}

// An icon group (GRPICONDIR: reserved, type 1, count, then 14-byte entries ending in the
// RT_ICON id) becomes an .ico file: the same 6-byte header, 16-byte entries ending in the
// image's file offset, then the images.
std::vector<BYTE> BuildIconFile(unsigned groupId)
{
    const ResourceData group = FindResourceData(RT_GROUP_ICON, groupId);
    if (!group || group.size < 6 || ReadWord(group.data + 2) != 1)
        return {};
    const std::size_t count = ReadWord(group.data + 4);
    if (group.size < 6 + 14 * count)
        return {};

    std::vector<BYTE> ico(group.data, group.data + 6);
    std::vector<ResourceData> images;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* entry = group.data + 6 + 14 * i;
        const ResourceData image = FindResourceData(RT_ICON, ReadWord(entry + 12));
        if (!image)
            return {};
        images.push_back(image);
    }
    std::size_t offset = 6 + 16 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* entry = group.data + 6 + 14 * i;
        ico.insert(ico.end(), entry, entry + 8); // width, height, colours, reserved, planes, bits
        for (DWORD v : {DWORD(images[i].size), DWORD(offset)})
            for (int shift = 0; shift < 32; shift += 8)
                ico.push_back(BYTE(v >> shift));
        offset += images[i].size;
    }
    for (const ResourceData& image : images)
        ico.insert(ico.end(), image.data, image.data + image.size);
    return ico;
}
