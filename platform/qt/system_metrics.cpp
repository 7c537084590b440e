/*
 * Answers metric queries with fixed icon sizes of 32 and 16 pixels and with the primary screen's
 * size; without a QGuiApplication or a screen, or for an unlisted index, the answer is 0.
 */
#include "platform/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return 0;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 0;
        return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
        return 0;
    }
}
