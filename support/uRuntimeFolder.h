#pragma once

#include <QString>

// Without XDG_RUNTIME_DIR (a cron job, "su", a bare ssh login) Qt falls back
// to a folder of its own and says so on stderr, which a command-line print
// must keep free for its own messages. Called before the application object
// is made, this names the same kind of folder quietly: "runtime-<user id>" in
// the temporary folder, made with mode 0700, or taken when it is already a
// folder of the user's that nobody else may enter. Any other thing of that
// name is left to Qt, whose warning is deserved then; a set variable is
// kept. Returns the folder named now, empty when none is.
QString UsePrivateRuntimeFolder();
