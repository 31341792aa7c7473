/*
 * Keeps the list of recent files in the settings section "Zuletzt" under the values Datei1 to
 * Datei8 and rebuilds the menu from it. Add and Remove go through Update, which reloads the stored
 * list inside FSettings.Update, applies the change, writes only when the list changed and then
 * rebuilds the menu.
 */
#include "ui/uRecentFilesMenu.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("Zuletzt");
constexpr int ItemWidth = 480;

QString ValueName(int index)
{
    // Index 0 gives "Datei1", up to "Datei8" for the last place.
    return QStringLiteral("Datei%1").arg(index + 1);
}

QString Normalized(const QString &path)
{
    // Absolute and cleaned, so one file spelled two ways counts only once.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

TRecentFilesMenu::TRecentFilesMenu(const QString &title, QWidget *parent, THMRegIniFile &settings,
                                   TRecentlyUsed desktopList)
    : QMenu(title, parent)
    , FSettings(settings)
    , FDesktopList(std::move(desktopList))
{
    Load();
    Rebuild();
}

void TRecentFilesMenu::Add(const QString &path)
{
    const QString file = Normalized(path);
    Update([&] {
        FFiles.removeAll(file);
        FFiles.prepend(file);
        while (FFiles.size() > Capacity)
            FFiles.removeLast();
    });
    FDesktopList.Add(file);
}

void TRecentFilesMenu::Remove(const QString &path)
{
    const QString file = Normalized(path);
    Update([&] { FFiles.removeAll(file); });
}

void TRecentFilesMenu::Update(const std::function<void()> &change)
{
    FSettings.Update([&] {
        // Reloads first, so files that other instances stored are kept.
        Load();
        const QStringList before = FFiles;
        change();
        if (FFiles != before)
            Store();
    });
    Rebuild();
}

void TRecentFilesMenu::Load()
{
    FFiles.clear();
    for (int i = 0; i < Capacity; ++i) {
        const QString file = FSettings.ReadString(Section, ValueName(i), QString());
        // Empty places and repeated entries are skipped, so a stored gap does not leave a hole in
        // the list.
        if (!file.isEmpty() && !FFiles.contains(file))
            FFiles << file;
    }
}

void TRecentFilesMenu::Store() const
{
    // Places beyond the list are emptied, so a shorter list reads back as it is.
    for (int i = 0; i < Capacity; ++i)
        FSettings.WriteString(Section, ValueName(i), FFiles.value(i));
}

void TRecentFilesMenu::Rebuild()
{
    clear();
    const QString home = QDir::homePath() + QLatin1Char('/');
    for (int i = 0; i < FFiles.size(); ++i) {
        const QString file = FFiles.at(i);
        QString shown = file.startsWith(home) ? QStringLiteral("~/") + file.mid(home.size()) : file;
        // Long paths are shortened in the middle to 480 pixels; the full path is in the tooltip.
        shown = fontMetrics().elidedText(QDir::toNativeSeparators(shown), Qt::ElideMiddle, ItemWidth);
        // Literal ampersands are doubled so that only the leading number, 1 to 8, acts as the
        // shortcut.
        QAction *item = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setToolTip(file);
        connect(item, &QAction::triggered, this, [this, file] { emit FileChosen(file); });
    }
    // The submenu is disabled while the list is empty.
    menuAction()->setEnabled(!FFiles.isEmpty());
}
