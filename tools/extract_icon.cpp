// Writes one image of an .ico file as a PNG: of the images of the asked size, the one with the
// most bits per pixel. A 32-bit image brings its own alpha; a 24-bit image takes it from its
// mask (a set mask bit is a transparent pixel). The build uses it to give the desktop the
// very images the window shows.
//   extract_icon res/nuvrel.ico 48 nuvrel-48.png
#include "tools/png_file.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

unsigned Word(const Bytes& b, std::size_t at) { return unsigned(b[at] | (b[at + 1] << 8)); }
std::uint32_t Dword(const Bytes& b, std::size_t at) { return Word(b, at) | (std::uint32_t(Word(b, at + 2)) << 16); }

std::size_t RowBytes(int width, int bitCount) { return std::size_t((width * bitCount + 31) / 32 * 4); }

struct Entry {
    int bitCount = 0;
    std::size_t offset = 0, bytes = 0;
};

// ICONDIR (6 bytes), then 16-byte entries: width, height (0 for 256), colours, reserved,
// planes, bits per pixel, bytes, offset.
Entry FindImage(const Bytes& ico, int size)
{
    Entry best;
    if (ico.size() < 6 || Word(ico, 2) != 1)
        return best;
    const unsigned count = Word(ico, 4);
    for (unsigned i = 0; i < count && 6 + 16 * (i + 1) <= ico.size(); ++i) {
        const std::size_t e = 6 + 16 * i;
        const int width = ico[e] ? ico[e] : 256;
        const int bitCount = int(Word(ico, e + 6));
        if (width == size && bitCount > best.bitCount)
            best = {bitCount, Dword(ico, e + 12), Dword(ico, e + 8)};
    }
    return best;
}

// The DIB: BITMAPINFOHEADER (its height counts the mask too), no palette at these depths,
// colour rows bottom-up, then the 1-bit mask rows bottom-up; rows padded to 4 bytes.
bool DecodeDib(const Bytes& ico, const Entry& entry, int size, Bytes& rgba)
{
    if (entry.offset + entry.bytes > ico.size() || entry.bytes < 40)
        return false;
    const std::size_t header = entry.offset;
    const std::size_t headerBytes = Dword(ico, header);
    const int bitCount = int(Word(ico, header + 14));
    if (int(Dword(ico, header + 4)) != size || (bitCount != 24 && bitCount != 32))
        return false;
    const std::size_t colourRow = RowBytes(size, bitCount), maskRow = RowBytes(size, 1);
    const std::size_t colours = header + headerBytes, mask = colours + colourRow * std::size_t(size);
    if (mask + maskRow * std::size_t(size) > entry.offset + entry.bytes)
        return false;

    rgba.assign(std::size_t(size) * size * 4, 0);
    const std::size_t pixelBytes = std::size_t(bitCount / 8);
    for (int y = 0; y < size; ++y) {
        const std::size_t fromBottom = std::size_t(size - 1 - y);
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &ico[colours + fromBottom * colourRow + std::size_t(x) * pixelBytes];
            const bool masked = ico[mask + fromBottom * maskRow + std::size_t(x / 8)] & (0x80 >> (x % 8));
            std::uint8_t* q = &rgba[(std::size_t(y) * size + x) * 4];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = bitCount == 32 ? p[3] : masked ? 0 : 255;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoi(argv[2]) <= 0) {
        std::cerr << "usage: extract_icon <input.ico> <size> <output.png>\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    std::ifstream file(argv[1], std::ios::binary);
    const Bytes ico((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Entry entry = FindImage(ico, size);
    Bytes rgba;
    if (!entry.bitCount || !DecodeDib(ico, entry, size, rgba)) {
        std::cerr << "extract_icon: " << argv[1] << " has no " << size << "x" << size
                  << " image of 24 or 32 bits\n";
        return 1;
    }
    if (!WritePng(argv[3], size, size, rgba)) {
        std::cerr << "extract_icon: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
