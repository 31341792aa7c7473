#include "support/uRuntimeFolder.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;

bool IsPrivateFolder(const QString &path)
{
    const QFileInfo folder(path);
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == uint(geteuid()) &&
           (folder.permissions() & OwnerOnly) == OwnerOnly && !(folder.permissions() & Others);
}

} // namespace

QString UsePrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QString();
    // The user id, not $USER, which su may leave at another user's name.
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(geteuid());
    // Made with its mode at once, so no other user can slip in before a chmod.
    QDir().mkdir(folder, OwnerOnly);
    if (!IsPrivateFolder(folder))
        return QString();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    return folder;
}
