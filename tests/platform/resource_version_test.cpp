// The version block, read with a decoder of its own (VS_VERSIONINFO is read by nothing else).
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// One node of the version tree: wLength, wValueLength, wType, a UTF-16 key, padding to a
// DWORD, the value (wValueLength counts bytes for binary values, characters for text), padding,
// then child nodes up to wLength.
struct VersionNode {
    std::string key;
    WORD type = 0;
    // The bytes without their padding; a text value keeps its terminating NUL, which Text()
    // strips.
    std::vector<BYTE> value;
    std::vector<VersionNode> children;
};

WORD Word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Dword(const BYTE* p) { return DWORD(Word(p)) | (DWORD(Word(p + 2)) << 16); }
// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8. It is applied to offsets from the start
// of the block, which is why nested calls of ReadNode keep the same base.
std::size_t Align(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Parses the node at `pos` (relative to `base`); false on anything out of bounds.
bool ReadNode(const BYTE* base, std::size_t pos, std::size_t end, VersionNode& node, std::size_t& next)
{
    // The three header words must fit before any of them is read.
    if (pos + 6 > end)
        return false;
    const std::size_t length = Word(base + pos);
    const std::size_t valueLength = Word(base + pos + 2);
    node.type = Word(base + pos + 4);
    const std::size_t nodeEnd = pos + length;
    // The lower limit also keeps the child loop moving: a length of 0 would leave it at the same
    // position forever.
    if (length < 6 || nodeEnd > end)
        return false;
    std::size_t p = pos + 6, units = 0;
    while (p + 2 <= nodeEnd && Word(base + p) != 0) {
        p += 2;
        ++units;
    }
    // The loop above ends either at the key's NUL or when the node runs out; only the first leaves
    // room for two more bytes.
    if (p + 2 > nodeEnd)
        return false;
    node.key = Utf16LeToUtf8(base + pos + 6, units);
    p = Align(p + 2);
    // A length of 4 means 8 bytes of text but 4 bytes of binary data.
    const std::size_t valueBytes = node.type == 1 ? 2 * valueLength : valueLength;
    if (p + valueBytes > nodeEnd)
        return false;
    node.value.assign(base + p, base + p + valueBytes);
    // A node's length need not include the padding after its value, so p may now lie beyond
    // nodeEnd; the node then simply has no children.
    p = Align(p + valueBytes);
    while (p < nodeEnd) {
        VersionNode child;
        // p goes in by value as the child's start and comes back by reference as its end. The
        // child is bounded by this node's end, not by the whole block's.
        if (!ReadNode(base, p, nodeEnd, child, p))
            return false;
        // The padding between two siblings belongs to neither length.
        p = Align(p);
        node.children.push_back(std::move(child));
    }
    next = nodeEnd;
    return true;
}

// A text value without its terminating NUL.
std::string Text(const VersionNode& node)
{
    std::size_t units = node.value.size() / 2;
    // Stops at 0 units, so an empty value is never indexed.
    while (units > 0 && Word(&node.value[2 * (units - 1)]) == 0)
        --units;
    return Utf16LeToUtf8(node.value.data(), units);
}

class VersionBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ResourceData data = FindResourceData(ResourceType::kVersion, 1);
        ASSERT_TRUE(data);
        std::size_t next = 0;
        ASSERT_TRUE(ReadNode(data.data, 0, data.size, m_root, next));
        // The root must span the resource exactly, with no bytes left over.
        EXPECT_EQ(next, data.size);
    }
    // The one child of the root's `index`-th child, which must carry `key`.
    const VersionNode* SectionTable(std::size_t index, const char* key) const
    {
        // The count is checked first, so index may be 0 or 1. A function with a result cannot use
        // ASSERT, so a wrong shape gives null and the caller asserts.
        if (m_root.children.size() != 2 || m_root.children[index].key != key ||
            m_root.children[index].children.size() != 1)
            return nullptr;
        return &m_root.children[index].children[0];
    }

    VersionNode m_root;
};

TEST_F(VersionBlock, FixedPartHoldsVersion1001AndTheAppFlags)
{
    EXPECT_EQ(m_root.key, "VS_VERSION_INFO");
    // The 13 DWORDs of the fixed part, one for each row of the table below.
    ASSERT_EQ(m_root.value.size(), 52u);
    const BYTE* f = m_root.value.data();
    // Each version is split over two DWORDs of two words each: 0x00010000 and 0x00000001 read as
    // 1.0.0.1.
    const std::pair<const char*, DWORD> fields[] = {
        {"signature", 0xFEEF04BD}, {"structure version", 0x00010000},
        {"file version MS", 0x00010000}, {"file version LS", 0x00000001},
        {"product version MS", 0x00010000}, {"product version LS", 0x00000001},
        {"flags mask", 0x3F}, {"flags", 0}, {"OS", 4}, {"type", 1}, {"subtype", 0},
        {"date MS", 0}, {"date LS", 0}};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(Dword(f + 4 * i), fields[i].second) << fields[i].first;
}

TEST_F(VersionBlock, StringTableHoldsTheTwelveValuesInOrder)
{
    const VersionNode* strings = SectionTable(0, "StringFileInfo");
    ASSERT_NE(strings, nullptr);
    const VersionNode& table = *strings;
    // The key spells language 0804 and code page 04b0 in hex; the Translation value checked in the
    // last test must name the same pair.
    EXPECT_EQ(table.key, "080404b0");

    const std::pair<const char*, const char*> expected[] = {
        {"Comments", ""},
        {"CompanyName", "Nuvrel 开发组"},
        {"FileDescription", "Nuvrel 数独求解器"},
        {"FileVersion", "1,0"},
        {"InternalName", "Nuvrel"},
        {"LegalCopyright", "版权所有 (C) 2026 Nuvrel"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Nuvrel.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Nuvrel"},
        {"ProductVersion", "1,0"},
        {"SpecialBuild", ""},
    };
    ASSERT_EQ(table.children.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(table.children[i].key, expected[i].first);
        EXPECT_EQ(table.children[i].type, 1) << expected[i].first;
        EXPECT_EQ(Text(table.children[i]), expected[i].second) << expected[i].first;
    }
}

TEST_F(VersionBlock, TranslationIsChineseUnicode)
{
    const VersionNode* var = SectionTable(1, "VarFileInfo");
    ASSERT_NE(var, nullptr);
    const VersionNode& translation = *var;
    EXPECT_EQ(translation.key, "Translation");
    EXPECT_EQ(translation.type, 0);
    ASSERT_EQ(translation.value.size(), 4u);
    // Language first, then code page, each a little-endian word.
    EXPECT_EQ(Word(&translation.value[0]), 0x0804);
    EXPECT_EQ(Word(&translation.value[2]), 0x04B0);
}

} // namespace
