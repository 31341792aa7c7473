/*
 * Reconfigures the offscreen test platform's first screen to a given size and device pixel ratio
 * while the object lives, then restores the earlier configuration on destruction. The constructor
 * reads the platform's JSON configuration, edits the first entry of its screens array and writes
 * it back. The destructor writes back the saved copy. Both then process events once so the screen
 * change reaches the widgets.
 */
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <qpa/qplatformnativeinterface.h>

// Gives the offscreen platform's screen another size and device pixel ratio
// while it lives, through the platform's own configuration entry points.
// Usable() is false on any other platform.
class TOffscreenScreen
{
public:
    TOffscreenScreen(QSize size, qreal devicePixelRatio)
    {
        FNative = QGuiApplication::platformNativeInterface();
        if (!FNative || QGuiApplication::platformName() != QLatin1String("offscreen"))
            return;
        // The integration exposes its get and set functions as untyped resources, cast here to the
        // signatures TGet and TSet declare.
        FGet = reinterpret_cast<TGet>(FNative->nativeResourceForIntegration("configuration"));
        FSet = reinterpret_cast<TSet>(FNative->nativeResourceForIntegration("setConfiguration"));
        if (!FGet || !FSet)
            return;
        FPrevious = FGet(FNative);
        QJsonObject configuration = FPrevious;
        QJsonArray screens = configuration[QStringLiteral("screens")].toArray();
        // Only the first screen is changed; the others keep their settings.
        QJsonObject screen = screens.first().toObject();
        screen[QStringLiteral("width")] = size.width();
        screen[QStringLiteral("height")] = size.height();
        screen[QStringLiteral("dpr")] = devicePixelRatio;
        screens[0] = screen;
        configuration[QStringLiteral("screens")] = screens;
        FSet(configuration, FNative);
        QCoreApplication::processEvents();
    }
    ~TOffscreenScreen()
    {
        if (Usable()) {
            FSet(FPrevious, FNative);
            QCoreApplication::processEvents();
        }
    }
    TOffscreenScreen(const TOffscreenScreen &) = delete;
    TOffscreenScreen &operator=(const TOffscreenScreen &) = delete;

    // True only when both functions were found, and only then does the destructor restore the
    // configuration.
    bool Usable() const { return FSet != nullptr; }

private:
    using TGet = QJsonObject (*)(QPlatformNativeInterface *);
    using TSet = void (*)(const QJsonObject &, QPlatformNativeInterface *);

    QPlatformNativeInterface *FNative = nullptr;
    TGet FGet = nullptr;
    TSet FSet = nullptr;
    QJsonObject FPrevious;
};
