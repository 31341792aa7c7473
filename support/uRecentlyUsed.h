#pragma once

#include <QString>

// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel),
// which file managers and file dialogs show under "Recent". GLib's bookmark
// file reads and writes it, as every GTK program does, so the entries of
// other programs survive exactly as the desktop itself would keep them.
class TRecentlyUsed
{
public:
    // The user's list, where the desktop looks for it.
    TRecentlyUsed();
    explicit TRecentlyUsed(const QString &listFile);

    // Registers the card file as used by this program now: a new bookmark,
    // or one more use of the existing one. The list is replaced in one step;
    // a list that cannot be read as one is left alone and nothing is added,
    // since rewriting it would lose what the other programs put there.
    // Returns whether the file was added.
    bool Add(const QString &cardFile) const;

    const QString &ListFile() const { return FListFile; }

private:
    QString FListFile;
};
