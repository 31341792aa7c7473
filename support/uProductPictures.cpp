/*
 * Loads the compiled-in JPEG pictures. On high-density screens it first tries a double-size
 * variant stored under the type with "@2x" appended, and otherwise falls back to the plain one.
 */
#include "support/uProductPictures.h"

#include "support/uResources.h"

QString DoubleSizeType(const QString &type)
{
    return type + QStringLiteral("@2x");
}

QImage LoadProductPicture(const char *name)
{
    return QImage::fromData(Resources::Load(QLatin1String(ProductPictureType), QLatin1String(name)), "JPEG");
}

QPixmap LoadPicture(const QString &type, const QString &name, qreal devicePixelRatio)
{
    QPixmap picture;
    if (devicePixelRatio > 1 && picture.loadFromData(Resources::Load(DoubleSizeType(type), name), "JPEG")) {
        // The ratio is fixed at 2 whatever the screen's exact ratio, so the pixmap's logical size
        // is half its pixel size.
        picture.setDevicePixelRatio(2);
        return picture;
    }
    picture.loadFromData(Resources::Load(type, name), "JPEG");
    return picture;
}
