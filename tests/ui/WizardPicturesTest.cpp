/*
 * Checks the wizard's JPEG resources by decoding each one and comparing its pixel size. Every
 * language has six step pictures at 300 by 200, the advertising type has three fixed pictures, and
 * each plain type has a double-size type that lists the same names with pictures twice as wide and
 * high.
 */
#include "locale/ulocalize.h"
#include "support/uProductPictures.h"
#include "support/uResources.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A resource that is absent or fails to decode as JPEG leaves a null image, whose invalid size
// fails any comparison with a real size.
QSize PictureSize(const QString &type, const QString &name)
{
    QImage picture;
    picture.loadFromData(Resources::Load(type, name), "JPEG");
    return picture.size();
}

TEST(WizardPicturesTest, EveryLanguageHasItsSixStepPictures)
{
    for (const TLanguageInfo &language : LanguageTable) {
        const QString type = QStringLiteral("JPEG") + QString::fromLatin1(language.Code).toUpper();
        // Numbers 0 to 5 become the names "100" to "105".
        for (int number = 0; number <= 5; ++number)
            EXPECT_EQ(PictureSize(type, QString::number(100 + number)), QSize(300, 200)) << qPrintable(type) << number;
    }
}

TEST(WizardPicturesTest, AdvertisingPicturesFitTheirPlaces)
{
    EXPECT_EQ(PictureSize(QStringLiteral("JPEGWERBUNG"), QStringLiteral("101")), QSize(300, 200));
    EXPECT_EQ(PictureSize(QStringLiteral("JPEGWERBUNG"), QStringLiteral("301")), QSize(333, 198));
    EXPECT_EQ(PictureSize(QStringLiteral("JPEGWERBUNG"), QStringLiteral("401")), QSize(333, 198));
}

// Every drawn picture ships at twice its size too, and listing a type still
// gives only its plain pictures.
TEST(WizardPicturesTest, EveryPictureHasItsDoubleSizeVariant)
{
    QStringList types = {QLatin1String(ProductPictureType), QStringLiteral("JPEGWERBUNG")};
    for (const TLanguageInfo &language : LanguageTable)
        types << QStringLiteral("JPEG") + QString::fromLatin1(language.Code).toUpper();
    for (const QString &type : types) {
        const QStringList names = Resources::EnumNames(type);
        // Stops at an empty list, because two empty lists would compare equal and the size loop
        // would check nothing.
        ASSERT_FALSE(names.isEmpty()) << qPrintable(type);
        EXPECT_EQ(names, Resources::EnumNames(DoubleSizeType(type))) << qPrintable(type);
        for (const QString &name : names)
            EXPECT_EQ(PictureSize(DoubleSizeType(type), name), 2 * PictureSize(type, name))
                << qPrintable(type) << " " << qPrintable(name);
    }
    // A plain type lists only its own six names, with none of the double-size type's.
    EXPECT_EQ(Resources::EnumNames(QStringLiteral("JPEGDEU")),
              (QStringList{"100", "101", "102", "103", "104", "105"}));
}

} // namespace
