/*
 * Checks which families TFontComboBox offers and how its selection and preview flyout behave,
 * using fonts written into temporary directories and registered with QFontDatabase while the tests
 * run. WriteFile and Utf16BE support WriteRenamedOutlineFont, which copies an installed TrueType
 * file under a new family name and an optional vendor, so tests can add families that no system
 * has. Tests that add application fonts remove them again at the end, because the font database is
 * shared by the whole process and the box refills its list when that database changes.
 */
#include "support/uFontCombo.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A one-glyph bitmap font: the kind of family the box must leave out.
const char BitmapFont[] = R"(STARTFONT 2.1
FONT -tessaro-TessaroPixel-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 0
STARTPROPERTIES 3
FAMILY_NAME "TessaroPixel"
FONT_ASCENT 8
FONT_DESCENT 0
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 1000 0
DWIDTH 8 0
BBX 8 8 0 0
BITMAP
18
24
42
42
7E
42
42
00
ENDCHAR
ENDFONT
)";

// Returns the full path of the written file, or an empty string when the file cannot be opened or
// not all bytes were written, so callers can test for failure with isEmpty.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return file.fileName();
}

// Encodes each UTF-16 code unit high byte first, the byte order of the names in a TrueType name
// table; for example, 'L' (U+004C) becomes 0x00 0x4C.
QByteArray Utf16BE(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return bytes;
}

// An outline font with a family name no system has: Liberation Mono renamed
// in its name table (same length, so every offset stays valid), made by the
// vendor given, if any, in its OS/2 table.
QString WriteRenamedOutlineFont(const QTemporaryDir &dir, const QString &family, const QByteArray &vendor = {})
{
    // Returns an empty string when this font file is not present, so tests that depend on it can
    // detect that.
    QFile source(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QString original = QStringLiteral("Liberation Mono");
    // Equal lengths keep the file size and every table offset the same after the byte replacement.
    Q_ASSERT(original.size() == family.size());
    QByteArray data = source.readAll();
    // The name table can hold the family in single-byte and in UTF-16BE records, so both forms are
    // replaced.
    data.replace(original.toLatin1(), family.toLatin1());
    data.replace(Utf16BE(original), Utf16BE(family));
    // Reads an unsigned big-endian integer of the given width at a byte offset, the way TrueType
    // header fields are stored.
    const auto be = [&](int at, int bytes) {
        int value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | quint8(data[at + i]);
        return value;
    };
    // Walks the table directory: the table count is the 16-bit field at offset 4, and each 16-byte
    // record from offset 12 holds a tag, checksum, table offset and length, so the record's offset
    // field sits 8 bytes in. The loop runs only for a four-byte vendor.
    for (int table = 0; vendor.size() == 4 && table < be(4, 2); ++table) {
        const int entry = 12 + 16 * table;
        if (data.mid(entry, 4) == "OS/2")
            data.replace(be(entry + 8, 4) + 58, 4, vendor); // achVendID
    }
    // Putting the vendor into the file name gives each vendor its own file, so two variants of one
    // family can be loaded side by side.
    return WriteFile(dir, QStringLiteral("probe%1.ttf").arg(QString::fromLatin1(vendor)), data);
}

} // namespace

TEST(FontComboBox, ListsOnlyOutlineFamiliesSorted)
{
    QTemporaryDir dir;
    const QString bdf = WriteFile(dir, QStringLiteral("pixel.bdf"), BitmapFont);
    const int id = QFontDatabase::addApplicationFont(bdf);
    ASSERT_GE(id, 0) << "the bitmap font must load for this test to mean anything";
    // The family must be known to Qt, so that leaving it out of the list is the box's own doing.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("TessaroPixel")));

    TFontComboBox box;
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    EXPECT_FALSE(items.contains(QStringLiteral("TessaroPixel")));
    EXPECT_TRUE(items.contains(QStringLiteral("Liberation Sans")));
    EXPECT_TRUE(items.contains(QStringLiteral("DejaVu Serif")));
    // A strictly increasing case-insensitive order also rules out duplicate entries.
    for (int i = 1; i < items.size(); ++i)
        EXPECT_LT(items[i - 1].compare(items[i], Qt::CaseInsensitive), 0) << (items[i - 1] + " / " + items[i]).toStdString();
    QFontDatabase::removeApplicationFont(id);
}

TEST(FontComboBox, FontNameSelectsIgnoringCaseAndUnknownNamesSelectNothing)
{
    TFontComboBox box;
    // A name that differs only in case selects the entry, and FontName returns the listed
    // spelling.
    box.SetFontName(QStringLiteral("liberation sans"));
    EXPECT_EQ(box.FontName(), QStringLiteral("Liberation Sans"));
    box.SetFontName(QStringLiteral("Nirgendwo Grotesk"));
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.FontName(), QString());
}

// Qt names a family that two foundries make with the foundry in brackets; the
// box lists it once by its plain name, without the font system's aliases.
TEST(FontComboBox, FamiliesShowOnceByPlainNameWithoutGenericAliases)
{
    QTemporaryDir dir;
    const QString family = QStringLiteral("Tessaro Probe B");
    const int first = QFontDatabase::addApplicationFont(WriteRenamedOutlineFont(dir, family, "AAAA"));
    const int second = QFontDatabase::addApplicationFont(WriteRenamedOutlineFont(dir, family, "BBBB"));
    // Two vendors for one family make Qt list it with the vendor in brackets, which is the case
    // under test.
    ASSERT_TRUE(QFontDatabase::families().contains(family + QStringLiteral(" [AAAA]")));

    TFontComboBox box;
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    EXPECT_EQ(items.count(family), 1);
    for (const QString &item : items)
        EXPECT_FALSE(item.contains(QLatin1Char('['))) << item.toStdString();
    for (const char *alias : {"Sans Serif", "Serif", "Monospace"})
        EXPECT_FALSE(items.contains(QLatin1String(alias))) << alias;
    box.SetFontName(family);
    EXPECT_EQ(box.FontName(), family);
    QFontDatabase::removeApplicationFont(first);
    QFontDatabase::removeApplicationFont(second);
}

// Symbol, dingbat and formula fonts cannot set a card's name and address; a
// card made with one keeps it, offered for that card only.
TEST(FontComboBox, OffersOnlyTextFontsAndKeepsACardsOtherFamily)
{
    QStringList unfit;
    for (const char *family : {"DejaVu Math TeX Gyre", "D050000L", "Standard Symbols PS"})
        if (QFontDatabase::hasFamily(QLatin1String(family)))
            unfit << QLatin1String(family);
    // Without any of these families installed there is nothing to leave out, so the test is
    // skipped.
    if (unfit.isEmpty())
        GTEST_SKIP() << "no symbol or formula font installed";
    TFontComboBox box;
    for (const QString &family : unfit)
        EXPECT_EQ(box.findText(family), -1) << family.toStdString();
    EXPECT_GE(box.findText(QStringLiteral("DejaVu Sans")), 0);
    EXPECT_GE(box.findText(QStringLiteral("Liberation Serif")), 0);

    const QString kept = unfit.first();
    box.ShowFont(kept);
    EXPECT_EQ(box.FontName(), kept);
    // ShowFont adds exactly one entry beyond the outline families for a family the box would not
    // otherwise list.
    EXPECT_EQ(box.count(), TFontComboBox::OutlineFamilies().size() + 1);
    QTemporaryDir dir;
    // Registering a font makes the box refill its list; the kept family must survive that refill.
    const int id = QFontDatabase::addApplicationFont(WriteRenamedOutlineFont(dir, QStringLiteral("Tessaro Probe C")));
    EXPECT_EQ(box.FontName(), kept) << "a refilled list keeps it";
    QFontDatabase::removeApplicationFont(id);
    // Showing a listed family drops the extra entry again.
    box.ShowFont(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(box.findText(kept), -1) << "gone with its card";
    EXPECT_EQ(box.FontName(), QStringLiteral("DejaVu Serif"));
}

// A card's font that is not installed shows as the family it is drawn in.
TEST(FontComboBox, MissingFamilyShowsAsTheOneItIsDrawnIn)
{
    TFontComboBox box;
    box.ShowFont(QStringLiteral("Arial"));
    // The shown name is the family Qt actually resolves for the request, which need not be the
    // name that was asked for.
    EXPECT_EQ(box.FontName(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_FALSE(box.FontName().isEmpty());
    box.ShowFont(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(box.FontName(), QStringLiteral("DejaVu Serif"));
}

TEST(FontComboBox, FamilyInstalledWhileRunningAppearsAndChoiceStays)
{
    QTemporaryDir dir;
    const QString family = QStringLiteral("Tessaro Probe A");
    const QString file = WriteRenamedOutlineFont(dir, family);
    ASSERT_FALSE(file.isEmpty());

    TFontComboBox box;
    box.SetFontName(QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(box.findText(family), -1);
    // Counts every change of the current index, to tell a kept choice apart from one that the
    // refill moved.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);

    const int id = QFontDatabase::addApplicationFont(file); // announces the change
    ASSERT_GE(id, 0);
    EXPECT_GE(box.findText(family), 0);
    EXPECT_EQ(box.FontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(changes.count(), 0) << "the choice did not change";

    box.SetFontName(family);
    // Removing the selected family forces a new choice, which is the second index change after the
    // one from SetFontName.
    QFontDatabase::removeApplicationFont(id);
    EXPECT_EQ(box.findText(family), -1);
    EXPECT_EQ(box.FontName(), box.itemText(0)) << "a removed choice falls back to the first family";
    EXPECT_EQ(changes.count(), 2);
}

TEST(FontComboBox, FlyoutFollowsTheHighlightWithFixedHeight)
{
    TFontComboBox box;
    box.SetFontName(QStringLiteral("DejaVu Sans"));
    box.show();
    box.showPopup();
    TFontFlyout *flyout = box.Flyout();
    ASSERT_TRUE(flyout->isVisible());
    const int height = flyout->height();
    // The flyout text is the family name followed by a fixed sample.
    EXPECT_EQ(flyout->Text(), QStringLiteral("DejaVu Sans - AaBbCc 01234 XxYyZz"));

    const int mono = box.findText(QStringLiteral("DejaVu Sans Mono"));
    const int serif = box.findText(QStringLiteral("Liberation Serif"));
    ASSERT_GE(mono, 0);
    ASSERT_GE(serif, 0);
    box.view()->setCurrentIndex(box.model()->index(mono, 0));
    EXPECT_EQ(flyout->Text(), QStringLiteral("DejaVu Sans Mono - AaBbCc 01234 XxYyZz"));
    EXPECT_EQ(flyout->font().family(), QStringLiteral("DejaVu Sans Mono"));
    const int monoWidth = flyout->width();
    // Width follows the sample's advance in the highlighted font plus 25 pixels, so it changes
    // from family to family.
    EXPECT_EQ(monoWidth, QFontMetrics(flyout->font()).horizontalAdvance(flyout->Text()) + 25);

    box.view()->setCurrentIndex(box.model()->index(serif, 0));
    EXPECT_EQ(flyout->Text(), QStringLiteral("Liberation Serif - AaBbCc 01234 XxYyZz"));
    EXPECT_NE(flyout->width(), monoWidth);
    EXPECT_EQ(flyout->height(), height);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(20);
    // Height does not follow the family: it is the height of 20-point Arial plus 20 pixels, kept
    // the same for every highlighted font.
    EXPECT_EQ(height, QFontMetrics(arial).height() + 20);

    box.hidePopup();
    EXPECT_FALSE(flyout->isVisible());
}
