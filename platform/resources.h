#pragma once
// The program's compiled resources (the .res file built from res/nuvrel.rc), loaded once.

#include "platform/wintypes.h"

#include <string>
#include <vector>

// The resource types the program holds, by number (the Windows headers spell these as pointers).
namespace ResourceType {
constexpr unsigned kIcon = 3;
constexpr unsigned kDialog = 5;
constexpr unsigned kString = 6;
constexpr unsigned kIconGroup = 14;
constexpr unsigned kVersion = 16;
} // namespace ResourceType

// The one language of the resources: Chinese (Simplified, PRC).
constexpr WORD kResourceLanguage = 0x0804;

struct ResourceData {
    const BYTE* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

// Finds a resource by numeric type and id; {} when absent. Language 2052 is the only one held.
ResourceData FindResourceData(unsigned type, unsigned id, WORD language = kResourceLanguage);

// Every (type, id, language) held, in file order; tests use it to check nothing else is there.
// A type or id given by name rather than by number is listed as 0, which no numbered one uses.
struct ResourceKey {
    unsigned type;
    unsigned id;
    WORD language;
};
std::vector<ResourceKey> ListResources();

// String table entry `id` as UTF-8; false when absent.
bool LoadResourceString(unsigned id, std::string& utf8);

// Rebuilds icon group `groupId` into the bytes of an .ico file (all its images); empty when absent.
std::vector<BYTE> BuildIconFile(unsigned groupId);

// Little-endian UTF-16 (as resources store text) to UTF-8; an unpaired surrogate becomes "?".
std::string Utf16LeToUtf8(const BYTE* data, std::size_t units);
