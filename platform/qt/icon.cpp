// Icons from the program's icon groups: the image of the standard icon size and the best image
// of each size the group holds, loaded once per group and kept until the toolkit goes.

#include "platform/icon.h"

#include "platform/little_endian.h"
#include "platform/qt/painting_internal.h"
#include "platform/resources.h"
#include "platform/system_metrics.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

std::map<unsigned, std::unique_ptr<IconRecord>>& LoadedIcons()
{
    static std::map<unsigned, std::unique_ptr<IconRecord>> icons;
    return icons;
}

struct DirectoryEntry {
    int width;
    int height;
    int bits;
};

// The icon file's directory: each image's size and bit count (0 in a size byte is 256).
std::vector<DirectoryEntry> ReadDirectory(const std::vector<BYTE>& iconFile)
{
    std::vector<DirectoryEntry> directory;
    if (iconFile.size() < 6)
        return directory;
    const int count = ReadWord(iconFile.data() + 4);
    for (int i = 0; i < count; ++i) {
        std::size_t entry = 6 + std::size_t(i) * 16;
        if (entry + 16 > iconFile.size())
            break;
        directory.push_back({iconFile[entry] ? iconFile[entry] : 256, iconFile[entry + 1] ? iconFile[entry + 1] : 256,
                             ReadWord(iconFile.data() + entry + 6)});
    }
    return directory;
}

// The platform picks, among the images of the wanted size, the one with the most colours.
int PickImage(const std::vector<DirectoryEntry>& directory, int width, int height)
{
    int best = -1;
    for (int i = 0; i < int(directory.size()); ++i) {
        const DirectoryEntry& entry = directory[std::size_t(i)];
        if (entry.width == width && entry.height == height && (best < 0 || entry.bits > directory[std::size_t(best)].bits))
            best = i;
    }
    return best;
}

// An image without an alpha channel is drawn through its AND mask (a set bit leaves the
// background), which the toolkit's reader keeps only for images with a palette.
void ApplyMask(QImage& image, const std::vector<BYTE>& iconFile, int index)
{
    const std::size_t entry = 6 + std::size_t(index) * 16;
    const int bits = ReadWord(iconFile.data() + entry + 6);
    if (bits >= 32)
        return;
    const std::size_t dib = ReadDword(iconFile.data() + entry + 12);
    if (dib + 40 > iconFile.size())
        return;
    const int width = int(ReadDword(iconFile.data() + dib + 4));
    const int height = int(ReadDword(iconFile.data() + dib + 8)) / 2;
    if (width != image.width() || height != image.height())
        return;
    const std::size_t colours = bits <= 8 ? (ReadDword(iconFile.data() + dib + 32) ? ReadDword(iconFile.data() + dib + 32) : 1u << bits) : 0;
    const std::size_t colourStride = std::size_t((width * bits + 31) / 32) * 4;
    const std::size_t maskStride = std::size_t((width + 31) / 32) * 4;
    const std::size_t mask = dib + ReadDword(iconFile.data() + dib) + colours * 4 + colourStride * std::size_t(height);
    if (mask + maskStride * std::size_t(height) > iconFile.size())
        return;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = iconFile.data() + mask + maskStride * std::size_t(height - 1 - y); // bottom-up
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                pixels[x] = 0;
    }
}

QImage ReadImage(QImageReader& reader, const std::vector<BYTE>& iconFile, int index)
{
    QImage image;
    if (index >= 0 && reader.jumpToImage(index))
        image = reader.read();
    if (!image.isNull())
        ApplyMask(image, iconFile, index);
    return image;
}

std::unique_ptr<IconRecord> ReadIcon(unsigned groupId)
{
    std::vector<BYTE> iconFile = BuildIconFile(groupId);
    if (iconFile.empty())
        return nullptr;
    const int width = GetSystemMetrics(SM_CXICON);
    const int height = GetSystemMetrics(SM_CYICON);
    const std::vector<DirectoryEntry> directory = ReadDirectory(iconFile);
    int index = PickImage(directory, width, height);

    QByteArray bytes(reinterpret_cast<const char*>(iconFile.data()), int(iconFile.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage image = ReadImage(reader, iconFile, index);
    if (image.isNull()) {
        // No image of the standard size: the first one, scaled to it.
        buffer.seek(0);
        QImageReader first(&buffer, "ico");
        image = ReadImage(first, iconFile, 0).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull())
        return nullptr;
    auto record = std::make_unique<IconRecord>();
    record->pixmap = QPixmap::fromImage(image);
    // Of each size the group holds, the image the platform would pick for that size.
    std::set<std::pair<int, int>> sizes;
    for (const DirectoryEntry& entry : directory)
        sizes.insert({entry.width, entry.height});
    buffer.seek(0);
    QImageReader all(&buffer, "ico");
    for (auto [w, h] : sizes) {
        const QImage each = ReadImage(all, iconFile, PickImage(directory, w, h));
        if (!each.isNull())
            record->images.push_back(each);
    }
    return record;
}

} // namespace

IconRecord* LiveIcon(HICON icon)
{
    for (auto& [id, record] : LoadedIcons())
        if (reinterpret_cast<HICON>(record.get()) == icon)
            return record.get();
    return nullptr;
}

HICON LoadIcon(HINSTANCE, LPCTSTR name)
{
    if (!name || !IS_INTRESOURCE(name) || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const unsigned id = unsigned(reinterpret_cast<std::uintptr_t>(name));
    auto& icons = LoadedIcons();
    auto found = icons.find(id);
    if (found == icons.end()) {
        std::unique_ptr<IconRecord> record = ReadIcon(id);
        if (!record)
            return nullptr;
        found = icons.emplace(id, std::move(record)).first;
    }
    return reinterpret_cast<HICON>(found->second.get());
}

QPixmap IconPixmapFor(const IconRecord& icon, qreal devicePixelRatio)
{
    const int wanted = int(std::ceil(icon.pixmap.width() * devicePixelRatio));
    const QImage* best = nullptr;
    for (const QImage& image : icon.images) {
        const bool bigEnough = image.width() >= wanted;
        if (!best || (bigEnough && (best->width() < wanted || image.width() < best->width())) ||
            (!bigEnough && best->width() < wanted && image.width() > best->width()))
            best = &image;
    }
    if (!best || wanted == icon.pixmap.width())
        return icon.pixmap;
    // Scaled here, smoothly, to the device pixels it covers: the painter would scale it pixel by
    // pixel.
    QPixmap pixmap = QPixmap::fromImage(
        best->width() == wanted ? *best : best->scaled(wanted, wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(qreal(wanted) / icon.pixmap.width());
    return pixmap;
}

POINT IconSize(HICON icon)
{
    IconRecord* record = LiveIcon(icon);
    if (!record)
        return POINT{0, 0};
    return POINT{record->pixmap.width(), record->pixmap.height()};
}

void ReleaseIcons()
{
    LoadedIcons().clear();
}
