#pragma once
// An icon: one image of an icon group, at the system's standard icon size.

#include "platform/wintypes.h"

#include <QPixmap>

struct IconRecord {
    QPixmap pixmap;
};

IconRecord* LiveIcon(HICON icon);
