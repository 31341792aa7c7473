/*
 * Checks that TRecentlyUsed adds a card file to a desktop recently-used list in the XBEL format
 * and keeps other programs' bookmarks as they were. A prepared list is written into a temporary
 * folder and Add is called. ReadList then parses the result back into TBookmark records keyed by
 * href, so each test can compare times, MIME type, groups and application entries. The fixture
 * gives every test a fresh temporary folder, and the list sits in a share subfolder that may not
 * exist yet. The second test covers a missing list, a truncated one and one whose root element is
 * not xbel.
 */
#include "support/uRecentlyUsed.h"

#include "common/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// A list as GLib writes it, with a bookmark of another program.
const char OtherProgramsList[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/erika/Dokumente/Brief%20an%20B%C3%BCro.odt" added="2026-11-30T08:15:02.616447Z" modified="2026-12-01T09:00:00.616518Z" visited="2026-11-30T08:15:02.616476Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/vnd.oasis.opendocument.text"/>
        <bookmark:groups>
          <bookmark:group>Office</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Text Editor" exec="&apos;texteditor %u&apos;" modified="2026-12-01T09:00:00.616517Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

// One bookmark as ReadList sees it; only the parts the tests compare are kept.
struct TBookmark
{
    // Keyed by the three attribute names; a missing attribute is stored as an empty string,
    // because QXmlStreamAttributes::value returns an empty view for it.
    QMap<QString, QString> Times; // added, modified, visited
    QString MimeType;
    QStringList Groups;
    // Keyed by the application's name attribute; count becomes 0 if the attribute is missing or is
    // not a number.
    QMap<QString, std::pair<QString, int>> Applications; // name: exec, count
};

// The list as a desktop reads it, by href.
QMap<QString, TBookmark> ReadList(const QString &path)
{
    QMap<QString, TBookmark> bookmarks;
    QXmlStreamReader xml(ReadAll(path));
    // Points at the entry for the bookmark element started last; child elements met before any
    // bookmark are ignored because it is still null.
    TBookmark *current = nullptr;
    while (!xml.atEnd()) {
        // Only start elements carry the data read here, so end elements, text and the XML header
        // are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // Qualified names are compared, so the prefixes mime: and bookmark: in the file must be
        // exactly these, not just bound to the same namespaces.
        const QStringView name = xml.qualifiedName();
        if (name == QLatin1String("bookmark")) {
            // A duplicate href reuses the same map entry, so its later values overwrite the
            // earlier ones.
            current = &bookmarks[attributes.value(QLatin1String("href")).toString()];
            for (const char *time : {"added", "modified", "visited"})
                current->Times[QLatin1String(time)] = attributes.value(QLatin1String(time)).toString();
        } else if (current && name == QLatin1String("mime:mime-type")) {
            current->MimeType = attributes.value(QLatin1String("type")).toString();
        } else if (current && name == QLatin1String("bookmark:group")) {
            // readElementText consumes everything up to the group's end element, and the loop goes
            // on after it.
            current->Groups << xml.readElementText();
        } else if (current && name == QLatin1String("bookmark:application")) {
            current->Applications[attributes.value(QLatin1String("name")).toString()] = {
                attributes.value(QLatin1String("exec")).toString(), attributes.value(QLatin1String("count")).toInt()};
        }
    }
    // A parse error is a non-fatal failure; the bookmarks gathered up to that point are still
    // returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return bookmarks;
}

class RecentlyUsedTest : public ::testing::Test
{
protected:
    // The list lies one folder down, so Add must be able to create the share folder when it is
    // missing.
    QString ListFile() const { return FFolder.filePath(QStringLiteral("share/recently-used.xbel")); }
    QString Card(const QString &name) const { return FFolder.filePath(name); }

    QTemporaryDir FFolder;
};

TEST_F(RecentlyUsedTest, CardJoinsTheListKeepingOtherProgramsBookmarks)
{
    // The other program's list has to exist before TRecentlyUsed adds to it.
    ASSERT_TRUE(QDir(FFolder.path()).mkpath(QStringLiteral("share")));
    ASSERT_TRUE(WriteAll(ListFile(), OtherProgramsList));
    const QString card = Card(QString::fromUtf8("Karte für Büro.tsx"));
    const TRecentlyUsed list(ListFile());
    // Taken one second early, so that times written with less precision than the clock still count
    // as not earlier.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(list.Add(card));

    const QMap<QString, TBookmark> bookmarks = ReadList(ListFile());
    // The other program's bookmark plus the new one.
    ASSERT_EQ(bookmarks.size(), 2);
    const TBookmark other = bookmarks.value(QStringLiteral("file:///home/erika/Dokumente/Brief%20an%20B%C3%BCro.odt"));
    EXPECT_EQ(other.MimeType, QStringLiteral("application/vnd.oasis.opendocument.text"));
    EXPECT_EQ(other.Groups, QStringList{QStringLiteral("Office")});
    // The foreign modified time must come back exactly as written, so that bookmark is not given
    // new times.
    EXPECT_EQ(other.Times.value(QStringLiteral("modified")), QStringLiteral("2026-12-01T09:00:00.616518Z"));
    // The &apos; entities in the file are read back as plain apostrophes.
    EXPECT_EQ(other.Applications.value(QStringLiteral("Text Editor")), std::pair(QStringLiteral("'texteditor %u'"), 3));

    // The path's bytes percent-encoded, as the desktop's other programs write it.
    const QString href = QStringLiteral("file://") + FFolder.path() + QStringLiteral("/Karte%20f%C3%BCr%20B%C3%BCro.tsx");
    ASSERT_TRUE(bookmarks.contains(href)) << bookmarks.keys().join(' ').toStdString();
    const TBookmark mine = bookmarks.value(href);
    // The percent-encoded href must decode back to the card's local path, non-ASCII characters
    // included.
    EXPECT_EQ(QUrl(href).toLocalFile(), card);
    EXPECT_EQ(mine.MimeType, QStringLiteral("application/x-tessaro-card"));
    // Added, modified and visited are each checked; an empty or unparsable value fails isValid.
    for (const QString &time : mine.Times) {
        const QDateTime at = QDateTime::fromString(time, Qt::ISODateWithMs);
        // With a trailing Z, Qt::ISODateWithMs yields a UTC time.
        EXPECT_TRUE(at.isValid() && at >= before && at.timeSpec() == Qt::UTC) << time.toStdString();
    }
    const auto [exec, count] = mine.Applications.value(QStringLiteral("Tessaro"));
    // Checked with contains rather than equality, so the command may hold other words around the
    // file placeholder.
    EXPECT_TRUE(exec.contains(QStringLiteral("tessaro %f"))) << exec.toStdString();
    EXPECT_EQ(count, 1);

    // Adding the same card again updates its entry: the application count goes from 1 to 2, and
    // the list still holds two bookmarks.
    ASSERT_TRUE(list.Add(card));
    EXPECT_EQ(ReadList(ListFile()).value(href).Applications.value(QStringLiteral("Tessaro")).second, 2)
        << "a second use is a new bookmark";
    EXPECT_EQ(ReadList(ListFile()).size(), 2);
}

TEST_F(RecentlyUsedTest, MissingListIsMadeAndAnUnreadableOneLeftAsItWas)
{
    const TRecentlyUsed list(ListFile());
    // Nothing creates the share folder here, so Add has to make it.
    ASSERT_TRUE(list.Add(Card(QStringLiteral("a.tsx")))) << "no folder for the list yet";
    EXPECT_EQ(ReadList(ListFile()).size(), 1);

    // The first 400 bytes lack at least the closing xbel element, so the list is not well-formed.
    const QByteArray broken = QByteArray(OtherProgramsList).left(400);
    ASSERT_TRUE(WriteAll(ListFile(), broken));
    // Add reports failure and leaves the file byte for byte as it was.
    EXPECT_FALSE(list.Add(Card(QStringLiteral("b.tsx"))));
    EXPECT_EQ(ReadAll(ListFile()), broken);
    // Well-formed XML, but its root element is not xbel.
    const QByteArray foreign = "<?xml version=\"1.0\"?>\n<bookmarks><folder/></bookmarks>\n";
    ASSERT_TRUE(WriteAll(ListFile(), foreign));
    EXPECT_FALSE(list.Add(Card(QStringLiteral("b.tsx"))));
    EXPECT_EQ(ReadAll(ListFile()), foreign);
    // After the failed attempts only the list itself may remain in the share folder; any file left
    // by a write attempt would raise the count to 2.
    EXPECT_EQ(QDir(FFolder.filePath(QStringLiteral("share"))).entryList(QDir::Files).size(), 1)
        << "a temporary file is left";
}

} // namespace
