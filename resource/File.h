// The file layer: the only place the game touches files. Every failure is
// fatal (stem File), so callers never test results. Paths may be written
// Windows-style ("..\\..\\Picture.txt"); on other systems a backslash is
// read as '/' (nativePath). What differs between systems is in
// resource/FileSystem.h, which comes with this header.
#pragma once

#include <cstdio>

#include "core/autoList.h"
#include "resource/FileSystem.h"

FILE *fileOpen(const char *path, const char *mode);
void fileClose(FILE *fp);
void fileRead(FILE *fp, void *destination, int length);
void fileWrite(FILE *fp, const void *source, int length);
// Seeks from the start of the file. The position is taken wide, so a sum
// of stored values cannot wrap round; one outside the signed 32-bit range
// that the files' stored offsets have (0 .. 2,147,483,647) is beyond any
// file the layer reads and fatal like a refused seek. A position within it
// but past the end is allowed, as the C library allows it: the read that
// follows finds the end.
constexpr long long kFilePositionLimit = 2147483647LL;
void fileSeek(FILE *fp, long long offset);
// The length of an open file, for readers that must not trust a length
// stored in it; the position is left at the end.
long long fileLength(FILE *fp);
int getFileSize(const char *path);
autoList<unsigned char> *readBinary(const char *path);
void writeBinary(const char *path, autoList<unsigned char> *bytes);
int readChar(FILE *fp);
int readValue(FILE *fp);
char *readLine(FILE *fp);
autoList<char *> *readLines(const char *path);

// The C runtime's file-existence test (_access with mode 0).
int fileExists(const char *path);
