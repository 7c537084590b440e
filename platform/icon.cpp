// Icons from the program's icon groups: the image of the standard icon size, loaded once per
// group and kept until the toolkit goes.

#include "platform/icon.h"

#include "platform/painting_internal.h"
#include "platform/resources.h"
#include "platform/system_metrics.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The map is built on first use and owns the records. An icon handle is the address of its record,
// and holding records through pointers keeps that address fixed while the map grows.
std::map<unsigned, std::unique_ptr<IconRecord>>& LoadedIcons()
{
    static std::map<unsigned, std::unique_ptr<IconRecord>> icons;
    return icons;
}

// Low byte first: bytes 0x20, 0x01 give 0x0120. The caller makes sure that at + 1 is inside the
// vector.
WORD ReadWord(const std::vector<BYTE>& bytes, std::size_t at)
{
    return WORD(bytes[at] | (bytes[at + 1] << 8));
}

// The platform picks, among the images of the wanted size, the one with the most colours.
// The icon file's directory says each image's size and bit count (0 in a size byte is 256).
int PickImage(const std::vector<BYTE>& iconFile, int width, int height)
{
    if (iconFile.size() < 6)
        return -1;
    const int count = ReadWord(iconFile, 4);
    int best = -1;
    int bestBits = -1;
    for (int i = 0; i < count; ++i) {
        // A six-byte header comes first, then 16 bytes per image, so entry 2 starts at 38. A
        // directory cut short ends the scan and the best match so far stands.
        std::size_t entry = 6 + std::size_t(i) * 16;
        if (entry + 16 > iconFile.size())
            break;
        int w = iconFile[entry] ? iconFile[entry] : 256;
        int h = iconFile[entry + 1] ? iconFile[entry + 1] : 256;
        int bits = ReadWord(iconFile, entry + 6);
        // Bits must be strictly greater, so among equals the earlier image wins. Starting from -1
        // lets an image that states 0 bits be picked too.
        if (w == width && h == height && bits > bestBits) {
            best = i;
            bestBits = bits;
        }
    }
    return best;
}

std::unique_ptr<IconRecord> ReadIcon(unsigned groupId)
{
    std::vector<BYTE> iconFile = BuildIconFile(groupId);
    if (iconFile.empty())
        return nullptr;
    const int width = GetSystemMetrics(SM_CXICON);
    const int height = GetSystemMetrics(SM_CYICON);
    int index = PickImage(iconFile, width, height);

    QByteArray bytes(reinterpret_cast<const char*>(iconFile.data()), int(iconFile.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage image;
    if (index >= 0 && reader.jumpToImage(index))
        image = reader.read();
    if (image.isNull()) {
        // No image of the standard size: the first one, scaled to it.
        buffer.seek(0);
        // The first reader has moved the buffer, hence the rewind and a new reader, which starts
        // at the first image. A failed read stays null through scaling and is caught below.
        QImageReader first(&buffer, "ico");
        image = first.read().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull())
        return nullptr;
    auto record = std::make_unique<IconRecord>();
    record->pixmap = QPixmap::fromImage(image);
    // Keeps the images at their own sizes too, for IconPixmapFor to choose from on dense screens;
    // those that don't decode are left out.
    buffer.seek(0);
    QImageReader all(&buffer, "ico");
    for (int i = 0; i < all.imageCount() && all.jumpToImage(i); ++i) {
        QImage each = all.read();
        if (!each.isNull())
            record->images.push_back(each);
    }
    return record;
}

} // namespace

// Compares addresses without following the handle, so a null or stale one simply finds nothing.
IconRecord* LiveIcon(HICON icon)
{
    for (auto& [id, record] : LoadedIcons())
        if (reinterpret_cast<HICON>(record.get()) == icon)
            return record.get();
    return nullptr;
}

HICON LoadIcon(HINSTANCE, LPCTSTR name)
{
    // Only integer ids are accepted, and pixmaps need a running QGuiApplication. A failed load
    // isn't remembered, so a later call tries again.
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
    // Takes the narrowest image that is wide enough, or else the widest there is. A 32-pixel icon
    // at ratio 1.5 wants 48: of 16, 32, 48 and 64 it gets 48.
    const int wanted = int(std::ceil(icon.pixmap.width() * devicePixelRatio));
    const QImage* best = nullptr;
    for (const QImage& image : icon.images) {
        const bool bigEnough = image.width() >= wanted;
        if (!best || (bigEnough && (best->width() < wanted || image.width() < best->width())) ||
            (!bigEnough && best->width() < wanted && image.width() > best->width()))
            best = &image;
    }
    if (!best || best->width() == icon.pixmap.width())
        return icon.pixmap;
    QPixmap pixmap = QPixmap::fromImage(*best);
    // Keeps the logical width unchanged: a 64-pixel image for a 32-pixel icon gets ratio 2 and
    // still lays out 32 wide.
    pixmap.setDevicePixelRatio(qreal(best->width()) / icon.pixmap.width());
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
