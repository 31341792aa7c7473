/*
 * Remembers, for each kind of file, the folder a file dialog last chose, and opens the next dialog
 * of that kind there. Each kind has one string value in a settings section. RememberFolder writes
 * it after a non-empty choice. LastFolder reads it back and falls back to the documents folder, or
 * home, when the stored folder is empty or no longer a directory. SafeFileName stands apart and
 * turns any text into a name a dialog can propose.
 */
#include "support/uLastFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Older versions skip the section.
const QString Section = QStringLiteral("Ordner");

// In the order of TFileKind.
const char *const ValueNames[] = {"Karten", "Logos", "PDF", "Kontakte"};

QString ValueName(TFileKind kind)
{
    // The table holds one name per TFileKind in enum order, and the kind's int value is the index.
    return QLatin1String(ValueNames[int(kind)]);
}

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If the documents location is empty or not an existing folder, the home folder is used
    // instead.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Opens the dialog in the kind's folder; a file chosen moves the folder there.
template <class TShow>
QString Choose(TFileKind kind, TFileDialogRequest request, TShow show)
{
    // Any initial folder the caller put in the request is replaced by the kind's last folder.
    request.InitialDir = LastFolder(kind);
    const QString path = show(request);
    // A cancelled dialog returns an empty path and leaves the stored folder as it was.
    if (!path.isEmpty())
        RememberFolder(kind, path);
    return path;
}

} // namespace

QString LastFolder(TFileKind kind, const THMRegIniFile &settings)
{
    const QString folder = settings.ReadString(Section, ValueName(kind), QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : DocumentsFolder();
}

void RememberFolder(TFileKind kind, const QString &file, THMRegIniFile &settings)
{
    // Only the folder is stored: for "/a/b/c.pdf" the value becomes "/a/b".
    settings.WriteString(Section, ValueName(kind), QFileInfo(file).absolutePath());
}

QString ChooseFileToOpen(TFileKind kind, TFileDialogRequest request)
{
    return Choose(kind, std::move(request), [](const TFileDialogRequest &r) { return Dialogs().GetOpenFileName(r); });
}

QString ChooseFileToSave(TFileKind kind, TFileDialogRequest request)
{
    return Choose(kind, std::move(request), [](const TFileDialogRequest &r) { return Dialogs().GetSaveFileName(r); });
}

QString SafeFileName(const QString &name)
{
    QString safe;
    // simplified() first trims the text and turns every whitespace run, tabs and newlines
    // included, into one space. Only the control characters left after that become "_", so "
    // a:b\t\tc " gives "a_b c".
    for (const QChar c : name.simplified())
        safe += c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar(u'_') : c;
    // Leading dots are stripped after the replacement, so "..x" gives "x" and a name made only of
    // dots becomes empty.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // Trimmed again because removing dots can leave a leading space: ". a" becomes " a", then "a".
    return safe.trimmed();
}
