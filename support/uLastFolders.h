#pragma once

#include "locale/uHMRegistry.h"
#include "support/uDialogService.h"

#include <QString>

// Where the program's file dialogs start: the folder last used for the
// kind of file, and the name proposed.

// The kinds of files whose dialogs each come back to the folder last used.
enum class TFileKind { Karten, Logos, Pdf, Kontakte };

// The folder the dialogs of the kind open in: the one last chosen in such a
// dialog while it exists, else the user's documents folder.
QString LastFolder(TFileKind kind, const THMRegIniFile &settings = Settings());
// The folder of `file` is the kind's last folder from now on.
void RememberFolder(TFileKind kind, const QString &file, THMRegIniFile &settings = Settings());

// The file dialogs of the kind, opening in its last folder and remembering
// the folder of the file chosen. A proposed file name without a folder is
// proposed in that folder; one with a folder stays where it is.
QString ChooseFileToOpen(TFileKind kind, TFileDialogRequest request);
QString ChooseFileToSave(TFileKind kind, TFileDialogRequest request);

// `name` made a file name: what file systems or dialogs refuse (separators,
// wildcards, control characters) becomes "_", runs of spaces one space,
// leading dots go; empty when nothing is left.
QString SafeFileName(const QString &name);
