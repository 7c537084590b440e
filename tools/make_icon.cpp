// Draws the application icon (a blue tile in a light grey frame, four white arrows pointing
// out to the corners, a white diamond in the centre) and writes it as an .ico file holding
// nine uncompressed DIB images: 16 and 256 colours dithered from the true-colour picture,
// 24 bits with a mask, and 32 bits with an anti-aliased alpha channel. Or draws the same
// picture at one larger size, for the desktop's icon theme, and writes it as a PNG.
#include "tools/png_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r = 0, g = 0, b = 0, a = 0; // straight (not premultiplied), 0..1
};

struct Pixel {
    std::uint8_t r, g, b, a;
};

struct Image {
    int size;
    std::vector<Pixel> pixels; // row 0 at the top
};

double RoundedBoxDistance(double x, double y, double half, double radius)
{
    const double qx = std::fabs(x - 0.5) - (half - radius);
    const double qy = std::fabs(y - 0.5) - (half - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Strokes never get thinner than about one pixel, so the small images stay legible.
double Stroke(double fraction, double pixels, double pixel) { return std::max(fraction, pixels * pixel); }

// One of the four arrows, in coordinates along (u) and across (v) the diagonal to its corner.
bool InArrow(double u, double v, double pixel)
{
    const double shaftFrom = 0.15, headBase = 0.29, tip = 0.43;
    const double shaftHalfWidth = Stroke(0.045, 0.75, pixel), headHalfWidth = Stroke(0.11, 1.9, pixel);
    if (u >= shaftFrom && u <= headBase && std::fabs(v) <= shaftHalfWidth)
        return true;
    return u >= headBase && u <= tip && std::fabs(v) <= headHalfWidth * (tip - u) / (tip - headBase);
}

// The picture at a point of the unit square (y downwards), drawn for pixels of size `pixel`.
// The greys are the standard 16-colour palette's, so the frame dithers to solid colour.
Colour Picture(double x, double y, double pixel)
{
    const Colour none{};
    const Colour frameEdge{128 / 255.0, 128 / 255.0, 128 / 255.0, 1};
    const Colour frame{192 / 255.0, 192 / 255.0, 192 / 255.0, 1};
    const Colour white{1, 1, 1, 1};

    const double outer = RoundedBoxDistance(x, y, 0.5, 0.14);
    if (outer > 0)
        return none;
    if (outer > -Stroke(0.025, 0.9, pixel))
        return frameEdge;
    if (RoundedBoxDistance(x, y, 0.36, 0.05) > 0)
        return frame;

    const double dx = x - 0.5, dy = y - 0.5;
    if (std::fabs(dx) + std::fabs(dy) <= Stroke(0.11, 2.2, pixel))
        return white;
    const double k = 1 / std::sqrt(2.0);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            if (InArrow(k * (sx * dx + sy * dy), k * (sx * dy - sy * dx), pixel))
                return white;

    // The tile: a little lighter at the top, as if lit from above; a deep blue that dithers
    // mostly into the palettes' blues.
    const double t = (y - 0.14) / 0.72;
    return {0.06 - 0.05 * t, 0.22 - 0.14 * t, 0.86 - 0.16 * t, 1};
}

// Averages 16 x 16 samples per pixel, premultiplied, for smooth edges and alpha.
Image Render(int size)
{
    constexpr int kSamples = 16;
    Image image{size, std::vector<Pixel>(std::size_t(size) * size)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour c = Picture((px + (sx + 0.5) / kSamples) / size,
                                             (py + (sy + 0.5) / kSamples) / size, 1.0 / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const auto channel = [&](double premultiplied) {
                return std::uint8_t(a > 0 ? std::lround(255 * premultiplied / a) : 0);
            };
            const auto alpha = std::uint8_t(std::lround(255 * a / (kSamples * kSamples)));
            image.pixels[std::size_t(py) * size + px] = {channel(r), channel(g), channel(b), alpha};
        }
    }
    return image;
}

bool Opaque(const Pixel& p) { return p.a >= 128; }

std::vector<Pixel> Palette16()
{
    return {{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},   {128, 128, 0, 0},
            {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0}, {192, 192, 192, 0},
            {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},   {255, 255, 0, 0},
            {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0}, {255, 255, 255, 0}};
}

// The 16 standard colours, a 6 x 6 x 6 colour cube and 24 greys.
std::vector<Pixel> Palette256()
{
    std::vector<Pixel> palette = Palette16();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({std::uint8_t(51 * r), std::uint8_t(51 * g), std::uint8_t(51 * b), 0});
    for (int i = 1; i <= 24; ++i) {
        const auto v = std::uint8_t(10 * i + 3);
        palette.push_back({v, v, v, 0});
    }
    return palette;
}

int Nearest(const std::vector<Pixel>& palette, double r, double g, double b)
{
    int best = 0;
    double bestDistance = 1e30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const double distance = 0.30 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

// Floyd-Steinberg over the opaque pixels; the transparent ones take index 0 (black), which the
// mask leaves showing the background.
std::vector<int> Dither(const Image& image, const std::vector<Pixel>& palette)
{
    const int n = image.size;
    struct Error {
        double r = 0, g = 0, b = 0;
    };
    std::vector<Error> error(std::size_t(n) * n);
    std::vector<int> indexes(std::size_t(n) * n, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::size_t i = std::size_t(y) * n + x;
            const Pixel& p = image.pixels[i];
            if (!Opaque(p))
                continue;
            const double r = std::clamp(p.r + error[i].r, 0.0, 255.0);
            const double g = std::clamp(p.g + error[i].g, 0.0, 255.0);
            const double b = std::clamp(p.b + error[i].b, 0.0, 255.0);
            const int chosen = Nearest(palette, r, g, b);
            indexes[i] = chosen;
            const double er = r - palette[chosen].r, eg = g - palette[chosen].g, eb = b - palette[chosen].b;
            const auto spread = [&](int dx, int dy, double weight) {
                const int tx = x + dx, ty = y + dy;
                if (tx < 0 || tx >= n || ty >= n)
                    return;
                Error& e = error[std::size_t(ty) * n + tx];
                e.r += er * weight;
                e.g += eg * weight;
                e.b += eb * weight;
            };
            spread(1, 0, 7.0 / 16);
            spread(-1, 1, 3.0 / 16);
            spread(0, 1, 5.0 / 16);
            spread(1, 1, 1.0 / 16);
        }
    }
    return indexes;
}

void PutWord(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutDword(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutWord(out, v & 0xFFFF);
    PutWord(out, v >> 16);
}

int RowBytes(int width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// An icon image: BITMAPINFOHEADER (height doubled for the mask), the palette, the colour rows
// bottom-up, each padded to 4 bytes, then the 1-bit AND mask rows, also padded to 4 bytes.
std::vector<std::uint8_t> EncodeDib(const Image& image, int bitCount)
{
    const int n = image.size;
    const std::vector<Pixel> palette = bitCount == 4 ? Palette16() : bitCount == 8 ? Palette256()
                                                                                  : std::vector<Pixel>{};
    const std::vector<int> indexes = palette.empty() ? std::vector<int>{} : Dither(image, palette);
    const int colourRow = RowBytes(n, bitCount), maskRow = RowBytes(n, 1);

    std::vector<std::uint8_t> out;
    PutDword(out, 40);
    PutDword(out, std::uint32_t(n));
    PutDword(out, std::uint32_t(2 * n));
    PutWord(out, 1);
    PutWord(out, unsigned(bitCount));
    PutDword(out, 0); // BI_RGB
    PutDword(out, std::uint32_t((colourRow + maskRow) * n));
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, std::uint32_t(palette.size()));
    PutDword(out, 0);
    for (const Pixel& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(colourRow), 0);
        for (int x = 0; x < n; ++x) {
            const std::size_t i = std::size_t(y) * n + x;
            const Pixel& p = image.pixels[i];
            if (bitCount == 4) {
                row[std::size_t(x / 2)] |= std::uint8_t(indexes[i] << (x % 2 ? 0 : 4));
            } else if (bitCount == 8) {
                row[std::size_t(x)] = std::uint8_t(indexes[i]);
            } else {
                // 24 bits keep colour only where the mask shows it; 32 bits keep the real alpha.
                const bool keep = bitCount == 32 ? p.a > 0 : Opaque(p);
                std::uint8_t* q = &row[std::size_t(x) * (bitCount / 8)];
                q[0] = keep ? p.b : 0;
                q[1] = keep ? p.g : 0;
                q[2] = keep ? p.r : 0;
                if (bitCount == 32)
                    q[3] = p.a;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskRow), 0);
        for (int x = 0; x < n; ++x)
            if (!Opaque(image.pixels[std::size_t(y) * n + x]))
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

struct Format {
    int size;
    int bitCount;
};

// The images in the order of the icon group (their resource ids are 1 to 9 in this order).
constexpr Format kFormats[] = {{48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8},
                               {16, 8}, {48, 32}, {32, 24}, {16, 32}};

// The picture alone, as the PNG writer takes it.
int WritePicturePng(int size, const char* path)
{
    const Image image = Render(size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (const Pixel& p : image.pixels)
        rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    if (!WritePng(path, size, size, rgba)) {
        std::cerr << "make_icon: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

int WriteIco(const char* path)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const Format& f : kFormats)
        images.push_back(EncodeDib(Render(f.size), f.bitCount));

    // ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images.
    std::vector<std::uint8_t> ico;
    PutWord(ico, 0);
    PutWord(ico, 1);
    PutWord(ico, unsigned(images.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Format& f = kFormats[i];
        ico.push_back(std::uint8_t(f.size));
        ico.push_back(std::uint8_t(f.size));
        ico.push_back(std::uint8_t(f.bitCount == 4 ? 16 : 0));
        ico.push_back(0);
        PutWord(ico, 1);
        PutWord(ico, unsigned(f.bitCount));
        PutDword(ico, std::uint32_t(images[i].size()));
        PutDword(ico, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const auto& image : images)
        ico.insert(ico.end(), image.begin(), image.end());

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(ico.data()), std::streamsize(ico.size()));
    if (!file) {
        std::cerr << "make_icon: cannot write " << path << "\n";
        return 1;
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        std::printf("image %zu: %dx%d, %d bits, %zu bytes\n", i + 1, kFormats[i].size, kFormats[i].size,
                    kFormats[i].bitCount, images[i].size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return WriteIco(argv[1]);
    if (argc == 4 && std::string(argv[1]) == "--png") {
        const int size = std::atoi(argv[2]);
        if (size > 0 && size <= 1024)
            return WritePicturePng(size, argv[3]);
    }
    std::cerr << "usage: make_icon <output.ico>\n"
                 "       make_icon --png <size> <output.png>\n";
    return 2;
}
