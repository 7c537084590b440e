// The compiled resource script, embedded in the Qt resource tree as the .res file windres wrote,
// and looked up in that file.

#include "platform/resources.h"

#include "platform/little_endian.h"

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

} // namespace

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
