// The application icon: nine uncompressed DIB images of the expected formats, and an .ico
// rebuilt from them that Qt's reader accepts.
#include "platform/resources.h"
#include "res/resource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// Checks the application icon at two levels. The raw tests walk the group directory and each
// image's header, palette, colour rows and mask by byte offset, with Word and Dword reading
// little-endian values. The later tests let BuildIconFile join the same resources into an .ico and
// look at the pixels Qt decodes from it. Both levels take their expectations from kImages, whose
// order is that of the group.
WORD Word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
// Low word first: the bytes 28 00 00 00 give 40. Reading byte by byte also works at offsets that
// are not aligned.
DWORD Dword(const BYTE* p) { return DWORD(Word(p)) | (DWORD(Word(p + 2)) << 16); }

// What one image must be; bytes is the size of the whole resource, header and mask included.
struct IconImage {
    unsigned id;
    int size;
    int bitCount;
    DWORD bytes;
};

constexpr IconImage kImages[] = {
    {1, 48, 4, 1640}, {2, 32, 4, 744},  {3, 16, 4, 296},  {4, 48, 8, 3752},  {5, 32, 8, 2216},
    {6, 16, 8, 1384}, {7, 48, 32, 9640}, {8, 32, 24, 3240}, {9, 16, 32, 1128}};

TEST(AppIcon, GroupListsTheNineImagesInOrder)
{
    const ResourceData group = FindResourceData(ResourceType::kIconGroup, IDI_APP);
    ASSERT_TRUE(group);
    // A 6-byte header and 14 bytes for each entry, 132 in all. Fatal, because the loop reads by
    // offset up to that size.
    ASSERT_EQ(group.size, 6u + 14 * 9);
    EXPECT_EQ(Word(group.data + 2), 1) << "type: icon";
    ASSERT_EQ(Word(group.data + 4), 9);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        const BYTE* e = group.data + 6 + 14 * i;
        EXPECT_EQ(e[0], kImages[i].size);
        EXPECT_EQ(e[1], kImages[i].size);
        // The field is one byte wide, so 256 colours cannot be stored and 0 stands for 256 or
        // more.
        EXPECT_EQ(e[2], kImages[i].bitCount == 4 ? 16 : 0) << "colour count";
        EXPECT_EQ(Word(e + 4), 1) << "planes";
        EXPECT_EQ(Word(e + 6), kImages[i].bitCount);
        EXPECT_EQ(Dword(e + 8), kImages[i].bytes);
        // A group resource ends each entry with the image's resource id, where an .ico file has a
        // file offset.
        EXPECT_EQ(Word(e + 12), kImages[i].id);
    }
}

TEST(AppIcon, EveryImageIsAnUncompressedDibWithItsMask)
{
    for (const IconImage& image : kImages) {
        SCOPED_TRACE(image.id);
        const ResourceData data = FindResourceData(ResourceType::kIcon, image.id);
        ASSERT_TRUE(data);
        ASSERT_EQ(data.size, image.bytes);
        ASSERT_NE(Dword(data.data), 0x474E5089u) << "PNG signature";
        EXPECT_EQ(Dword(data.data), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(LONG(Dword(data.data + 4)), image.size);
        // The header counts both bitmaps, so a 48-pixel image says 96.
        EXPECT_EQ(LONG(Dword(data.data + 8)), 2 * image.size) << "colour rows plus mask rows";
        EXPECT_EQ(Word(data.data + 12), 1);
        EXPECT_EQ(Word(data.data + 14), image.bitCount);
        EXPECT_EQ(Dword(data.data + 16), 0u) << "BI_RGB";
        // Four bytes for each of 2^bitCount colours: 64 bytes at 4 bits, 1024 at 8 bits, and no
        // palette above that.
        const DWORD paletteBytes = image.bitCount <= 8 ? 4u << image.bitCount : 0;
        // Rows are padded to 32 bits: 48 pixels at 1 bit need 6 bytes but take (48 + 31) / 32 * 4
        // = 8.
        const auto rowBytes = [](int width, int bits) { return DWORD((width * bits + 31) / 32 * 4); };
        const DWORD colourBytes = rowBytes(image.size, image.bitCount) * image.size;
        const DWORD maskRow = rowBytes(image.size, 1);
        // For image 3, 16 pixels at 4 bits: 40 + 64 + 8 * 16 + 4 * 16 = 296.
        EXPECT_EQ(40 + paletteBytes + colourBytes + maskRow * image.size, image.bytes);
        // Mask rows run bottom-up like the colour rows; a set bit is transparent. The frame's
        // rounded corners are transparent, the centre is not.
        const BYTE* mask = data.data + 40 + paletteBytes + colourBytes;
        // Row y is counted from the end of the mask, and the highest bit of a byte is its leftmost
        // pixel. With x = 47 that is byte 5, bit 0x01.
        const auto transparent = [&](int x, int y) {
            return (mask[DWORD(image.size - 1 - y) * maskRow + DWORD(x / 8)] & (0x80 >> (x % 8))) != 0;
        };
        EXPECT_TRUE(transparent(0, 0));
        EXPECT_TRUE(transparent(image.size - 1, image.size - 1));
        EXPECT_FALSE(transparent(image.size / 2, image.size / 2));
        EXPECT_FALSE(transparent(image.size / 2, 0));
    }
}

// Opens a fresh reader for each image, so no call depends on where an earlier one stopped. An
// index that cannot be reached gives a null image, which the caller asserts on.
QImage ReadIconImage(const QByteArray& ico, int index)
{
    QBuffer buffer;
    buffer.setData(ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    if (!reader.jumpToImage(index))
        return {};
    return reader.read();
}

TEST(AppIcon, RebuiltIconFileIsReadByQtImageByImage)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("ico"));
    const std::vector<BYTE> ico = BuildIconFile(IDI_APP);
    ASSERT_FALSE(ico.empty());
    const QByteArray bytes(reinterpret_cast<const char*>(ico.data()), int(ico.size()));
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "ico");
        EXPECT_EQ(reader.imageCount(), 9);
    }
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        const QImage image = ReadIconImage(bytes, i);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), kImages[i].size);
        EXPECT_EQ(image.height(), kImages[i].size);
        const int n = kImages[i].size;
        // The tile's centre is the white diamond; the middle of the top edge is opaque frame.
        EXPECT_EQ(image.pixel(n / 2, n / 2), 0xFFFFFFFFu);
        EXPECT_EQ(qAlpha(image.pixel(n / 2, 1)), 255);
        // A point between the top frame and the central diamond: row 14 of 48, or row 4 of 16.
        const QRgb tile = image.pixel(n / 2, n * 3 / 10);
        EXPECT_GT(qBlue(tile), qRed(tile) + 64) << "blue tile";
    }
}

TEST(AppIcon, TrueColourImagesHaveAnAntiAliasedAlphaChannel)
{
    const std::vector<BYTE> ico = BuildIconFile(IDI_APP);
    const QByteArray bytes(reinterpret_cast<const char*>(ico.data()), int(ico.size()));
    // Indexes count from 0, so these are images 7 and 9, the two with 32 bits. Image 8 has 24 bits
    // and only its mask for transparency.
    for (int index : {6, 8}) {
        SCOPED_TRACE(index + 1);
        const QImage image = ReadIconImage(bytes, index);
        ASSERT_TRUE(image.hasAlphaChannel());
        // Counts pixels that are neither clear nor solid. A one-bit mask alone could not produce
        // any.
        int partial = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                partial += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255;
        EXPECT_GT(partial, 0);
    }
}

TEST(AppIcon, MissingGroupGivesNoFile)
{
    EXPECT_TRUE(BuildIconFile(IDI_APP + 1).empty());
    EXPECT_TRUE(BuildIconFile(1).empty()) << "1 is an image, not a group";
}

} // namespace
