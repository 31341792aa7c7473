#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The product's own pictures, drawn by tools/makepictures and compiled in as
// resources of type ProductPictureType.
inline constexpr char ProductPictureType[] = "JPEG";
inline constexpr char SplashPictureName[] = "STARTBILD"; // splash window, 400 x 300
inline constexpr char AboutPictureName[] = "INFOBILD";   // about window, 400 x 300
inline constexpr char MakerLogoName[] = "ORNAKLOGO";    // maker's logo beside the preview

inline constexpr QSize SplashPictureSize(400, 300);
inline constexpr QSize AboutPictureSize(400, 300);
inline constexpr QSize MakerLogoSize(300, 100);

// A picture drawn at twice the size lives under the same name in a type of
// its own, so enumerating a type's numbered names sees only the plain ones.
QString DoubleSizeType(const QString &type);

// The picture, or a null image when the resource is missing or unreadable.
QImage LoadProductPicture(const char *name);

// A JPEG picture for a screen of the given device pixel ratio: above 1 the
// double-size variant where there is one, marked so that it shows at the
// plain picture's logical size. Null when the picture is missing.
QPixmap LoadPicture(const QString &type, const QString &name, qreal devicePixelRatio);
