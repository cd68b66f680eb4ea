// What the script reader (kit/Script.cpp) learns of its file before
// reading it: whether it is an ordinary file, and its size.
// kit/ScriptFile_posix.cpp (Linux and the browser) and
// kit/ScriptFile_windows.cpp answer.
#pragma once

// Null when path is a regular file, its size then in *size; else what is
// wrong with it: "cannot be read" or "not a regular file".
const char *kitRegularFileSize(const char *path, unsigned long long *size);
