// What the program reads from its resources, on top of the back-end's lookup (FindResourceData):
// the string table, icon groups rebuilt as icon files, and the UTF-16 that resources store.

#include "platform/resources.h"

#include "platform/little_endian.h"

namespace {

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

// String tables hold 16 strings per resource: block id/16 + 1, each string a WORD length in
// UTF-16 units followed by its text (no terminator); length 0 means there is no string.
bool LoadResourceString(unsigned id, std::string& utf8)
{
    const ResourceData block = FindResourceData(ResourceType::kString, id / 16 + 1);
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
// ResourceType::kIcon id) becomes an .ico file: the same 6-byte header, 16-byte entries ending in the
// image's file offset, then the images.
std::vector<BYTE> BuildIconFile(unsigned groupId)
{
    const ResourceData group = FindResourceData(ResourceType::kIconGroup, groupId);
    if (!group || group.size < 6 || ReadWord(group.data + 2) != 1)
        return {};
    const std::size_t count = ReadWord(group.data + 4);
    if (group.size < 6 + 14 * count)
        return {};

    std::vector<BYTE> ico(group.data, group.data + 6);
    std::vector<ResourceData> images;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* entry = group.data + 6 + 14 * i;
        const ResourceData image = FindResourceData(ResourceType::kIcon, ReadWord(entry + 12));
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
