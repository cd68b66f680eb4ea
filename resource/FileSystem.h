// What the game needs from the operating system's file system beyond the
// C library: where the executable and the player's data folder are, a
// private folder, a new file that cannot be a planted link, flushing to the
// disk and replacing a file in one step. One source per system provides
// these (FileSystem_posix.cpp; the build picks it). Paths here are the
// system's own (see nativePath in File.h). Functions that can fail return
// 0 on success and -1 with errno set, so that callers can name the reason.
#pragma once

#include <cstdio>
#include <string>

// The folder that holds the running executable, without a final
// separator; empty when the system cannot tell.
std::string ExecutableFolder();

// The player's data folder for this game (on Linux $XDG_DATA_HOME/hurlbat,
// by default ~/.local/share/hurlbat); empty when there is no home to put
// it in. Not created here.
std::string UserDataFolder();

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
