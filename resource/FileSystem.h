// What the game needs from the operating system's file system beyond the
// C library: how a game path becomes a path of this system, where the
// executable, the player's folders and the log are, a private folder, a
// new file that cannot be a planted link, reading only ordinary files,
// flushing to the disk, replacing a file in one step and keeping a written
// file. Every difference between systems in the file layer is here; one
// source per system provides it (FileSystem_posix.cpp, also the browser's,
// FileSystem_windows.cpp, and for the browser's storage FileStoreInBrowser_web.cpp
// or FileStoreInBrowser_none.cpp and for its late cluster files
// ClusterArrival_web.cpp or ClusterArrival_none.cpp; the build picks them). Paths are the system's own unless said otherwise.
// Functions that can fail return 0 on success and -1 with errno set, so
// that callers can name the reason.
#pragma once

#include <cstdio>
#include <string>

#include "core/autoList.h"

// The one place where a game path, which may be written Windows-style
// ("..\\..\\Picture.txt"), becomes a path of this system: elsewhere a
// backslash is read as '/'. Returns a text owned by the layer, valid until
// the next call.
const char *nativePath(const char *path);

// Whether something exists at the (system) path.
bool PathExists(const char *path);

// Whether the C runtime's text streams turn CR LF into LF themselves (on
// Windows); elsewhere the line reader drops the CR before a LF.
extern const bool kTextStreamsFoldCrLf;

// The folder that holds the running executable, without a final
// separator; empty when the system cannot tell.
std::string ExecutableFolder();

// The path with its "." steps and its "name/.." pairs taken out, as the
// text reads (the disk is not asked): "/usr/games/../share/hurlbat" is
// "/usr/share/hurlbat". An empty result is ".".
std::string NormalPath(const std::string &path);

// The player's data folder for this game (on Linux $XDG_DATA_HOME/hurlbat,
// by default ~/.local/share/hurlbat; on Windows %LOCALAPPDATA%\\Hurlbat\\data);
// empty when there is no home to put it in. Not created here.
std::string UserDataFolder();

// Why UserDataFolder is empty, in the system's own terms ("neither
// XDG_DATA_HOME nor HOME is set"), for the player's messages.
const char *NoUserDataFolderReason();

// The player's state folder for this game, where the log goes (on Linux
// $XDG_STATE_HOME/hurlbat, by default ~/.local/state/hurlbat); empty when
// there is no home. Not created here.
std::string UserStateFolder();

// Creates the folder, and any missing parents, readable only by the player
// (mode 0700); a folder already there is left as it is.
int MakePrivateFolder(const std::string &path);

// Creates path as a new, empty file open for writing. A file or link left
// at path is removed first, and the creation never follows a link nor
// opens a file that appeared in the meantime. nullptr with errno on
// failure.
FILE *CreateNewFile(const std::string &path);

// Flushes the stream's data through to the disk.
int FlushToDisk(FILE *fp);

// Puts from in place of to in one step (an existing to is replaced), then
// makes the change itself last on the disk.
int ReplaceFile(const std::string &from, const std::string &to);

// When the file was last written, in nanoseconds since 1970; -1 when it
// does not exist.
long long FileWrittenTime(const std::string &path);

// Where the fatal-error log is written: C:\\tmp\\Vornel_Log.txt on Windows,
// else $XDG_STATE_HOME/hurlbat/Vornel_Log.txt (or ~/.local/state/hurlbat/...).
// The folder is created when missing. The text is owned by the layer.
const char *ErrorLogPath();

// Reading a file that must be an ordinary file on disk. A name that leads
// to a FIFO or a device (planted there, or a link to /dev/zero) would block
// the reader for ever or hand it endless bytes; such a file is refused
// without waiting on it. The whole content of path (a game path) when it is
// a regular file; nullptr when it is anything else. A file that cannot be
// opened or read is fatal with the stem File, as for readBinary.
autoList<unsigned char> *readRegularFile(const char *path);

// After a whole file is written: stores it in the browser's storage, where
// the browser's copy of the working folder outlasts the page; nothing on a
// desktop, where the file is on disk already and this never fails. -1
// with errno when the browser refused to store it (ENOSPC: its storage is
// full), so that the caller takes the file as not written.
int fileStoreInBrowser(const char *path);

// Before entry n of the cluster file at path (a game path) is read: in the
// browser, where the page first has only an early copy of each cluster
// (its table and the entries the title shows) and fetches the whole file
// while the player looks at the title, waits for that file when the entry
// is not in the early copy and the whole file has not arrived yet (the
// page shows how far it has come). A file the page cannot fetch is
// reported as missing game data. Nothing on a desktop, where the file is
// on disk.
void fileAwaitClusterEntry(const char *path, int n);
