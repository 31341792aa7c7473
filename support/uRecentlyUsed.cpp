#include "support/uRecentlyUsed.h"

#include "support/uAtomicFile.h"
#include "support/uRegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <glib.h>

#include <memory>

namespace {

// The MIME type desktop/tessaro-mime.xml gives card files.
constexpr const char *CardMimeType = "application/x-tessaro-card";
constexpr const char *ApplicationName = "Tessaro";
// The launcher's command: the bookmark's file takes the place of %f.
constexpr const char *ApplicationExec = "tessaro %f";
// Far beyond what years of use of many programs write; a larger file is no
// list a program should rewrite.
constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

struct TBookmarkFileFree
{
    void operator()(GBookmarkFile *bookmarks) const { g_bookmark_file_free(bookmarks); }
};
using TBookmarks = std::unique_ptr<GBookmarkFile, TBookmarkFileFree>;

struct TGFree
{
    void operator()(void *memory) const { g_free(memory); }
};
using TGString = std::unique_ptr<gchar, TGFree>;

// The bookmarks in the file; an empty list when there is no file yet or it
// is empty, nothing when it cannot be read as a list.
TBookmarks LoadBookmarks(const QString &listFile)
{
    TBookmarks bookmarks(g_bookmark_file_new());
    if (!QFile::exists(listFile))
        return bookmarks;
    const TFileContent content = ReadRegularFile(listFile, MaxListBytes);
    if (content.Result != TFileContent::Read)
        return {};
    if (content.Bytes.isEmpty())
        return bookmarks;
    GError *error = nullptr;
    if (!g_bookmark_file_load_from_data(bookmarks.get(), content.Bytes.constData(), gsize(content.Bytes.size()),
                                        &error)) {
        g_error_free(error);
        return {};
    }
    return bookmarks;
}

} // namespace

TRecentlyUsed::TRecentlyUsed()
    : TRecentlyUsed(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/recently-used.xbel"))
{
}

TRecentlyUsed::TRecentlyUsed(const QString &listFile)
    : FListFile(listFile)
{
}

bool TRecentlyUsed::Add(const QString &cardFile) const
{
    // GLib percent-encodes the path's bytes as the desktop's other programs do.
    const TGString uri(g_filename_to_uri(QFile::encodeName(cardFile).constData(), nullptr, nullptr));
    if (!uri)
        return false;
    const TBookmarks bookmarks = LoadBookmarks(FListFile);
    if (!bookmarks)
        return false;

    GBookmarkFile *list = bookmarks.get();
    g_bookmark_file_set_mime_type(list, uri.get(), CardMimeType);
    g_bookmark_file_add_application(list, uri.get(), ApplicationName, ApplicationExec);
    GDateTime *now = g_date_time_new_now_utc();
    g_bookmark_file_set_visited_date_time(list, uri.get(), now);
    g_date_time_unref(now);

    // A first list goes where the desktop looks for it, folder and all.
    if (!QDir().mkpath(QFileInfo(FListFile).absolutePath()))
        return false;
    gsize length = 0;
    const TGString data(g_bookmark_file_to_data(list, &length, nullptr));
    if (!data)
        return false;
    return WriteFileAtomically(FListFile, QByteArray(data.get(), qsizetype(length)));
}
