// The save file: reading HurlbatSave.dat into the save record at start-up
// and writing it back at the normal end (LoadSaveData, WriteSaveData, called
// from core/Main.cpp).
//
// The text is 27 lines: the product line "Hurlbat", then the record's
// fields one a line as decimal numbers (the zoom counted in halves, the
// volumes in 1,050,000,000ths) and the name as its bytes. Every value is
// clamped into its range when it is read, so a hand-edited or damaged file
// can never put the game into a state it does not expect. A file that is
// not the game's own text gives the defaults, and its bytes are kept as
// HurlbatSave.dat.bak when the new file replaces it, so the player's
// career can still be recovered from it. A text that ends before its 27th
// line was cut short (a failed copy, a full disk): the lines it has are
// used, the missing fields get their defaults, and it is kept the same way.
#include "save/SaveFile.h"

#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/System.h"
#include "resource/File.h"
#include "resource/FileRegular.h"
#include "save/Jammer.h"

static const char *const kSavePath = "HurlbatSave.dat";
static const char *const kBackupPath = "HurlbatSave.dat.bak";
static const char *const kProductLine = "Hurlbat";
static const int kSaveLines = 27;
static const int kVolumeScale = 1050000000;

// The stored bytes of a save file that was not recognised at start-up,
// waiting to become the backup at the next write; nullptr otherwise.
static autoList<unsigned char> *unrecognisedFile = nullptr;

// ---------------------------------------------------------------- reading

// A line's number, read as atoi reads it: white space, an optional sign,
// the digits, and nothing from the first other character on; no digits
// give 0. Numbers too large for an int stop at its limits instead of
// wrapping round, so a huge value is clamped, never turned into a small one.
static int lineNumber(const char *text)
{
	const char *p = text;
	while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
		p++;
	int negative = 0;
	if (*p == '+' || *p == '-') {
		negative = *p == '-';
		p++;
	}
	long long value = 0;
	for (; *p >= '0' && *p <= '9'; p++) {
		value = value * 10 + (*p - '0');
		if (value > 2147483648LL)
			value = 2147483648LL;
	}
	if (negative)
		value = -value;
	if (value > 2147483647LL)
		value = 2147483647LL;
	return static_cast<int>(value);
}

int readClampedInt(int low, int high)
{
	char *line = q_readLine();
	int value = lineNumber(line);
	memFree(line);
	if (value < low)
		return low;
	if (value > high)
		return high;
	return value;
}

double readClampedReal(int scale, double low, double high)
{
	if (scale <= 0)
		error2("SaveFile", __LINE__, "readClampedReal");
	char *line = q_readLine();
	double value = static_cast<double>(lineNumber(line)) / scale;
	memFree(line);
	if (value < low)
		return low;
	if (value > high)
		return high;
	return value;
}

// Whether the first `lines` lines of the text can be taken out with
// q_readLine. A CR that is not followed by LF would be fatal there; such a
// text is damaged, and a damaged file must not stop the game at every
// start, so it is treated like any file that is not the game's own. What
// comes after the last line read is never looked at.
static int linesReadable(const autoList<unsigned char> *text, int lines)
{
	const unsigned char *b = text->buffer;
	int n = text->count;
	for (int i = 0, read = 0; i < n && read < lines; i++) {
		if (b[i] == '\n') {
			read++;
		} else if (b[i] == '\r') {
			if (i + 1 >= n || b[i + 1] != '\n')
				return 0;
			read++;
			i++;
		}
	}
	return 1;
}

// How many lines the text holds, up to `most`: every LF ends one, and bytes
// after the last LF make one more.
static int countLines(const autoList<unsigned char> *text, int most)
{
	int lines = 0;
	for (int i = 0; i < text->count && lines < most; i++)
		if (text->buffer[i] == '\n' || i == text->count - 1)
			lines++;
	return lines;
}

// Whether the text's first line is exactly the product line. Compared on
// the bytes, since a line taken out as a C text would hide anything after
// a NUL byte ("Hurlbat\0..." is not the game's own line either).
static int startsWithProductLine(const autoList<unsigned char> *text)
{
	int length = static_cast<int>(strlen(kProductLine));
	if (text->count < length || memcmp(text->buffer, kProductLine, length) != 0)
		return 0;
	return text->count == length || text->buffer[length] == '\n' || text->buffer[length] == '\r';
}

int ReadSaveBytes(autoList<unsigned char> *stored)
{
	if (!stored)
		error2("SaveFile", __LINE__, "ReadSaveBytes");
	memset(&SaveData, 0, sizeof SaveData);

	// An empty file has no text to unscramble: it is not the game's own.
	int readable = 0;
	if (stored->count > 0) {
		Jammer(stored);
		readable = linesReadable(stored, kSaveLines);
	}
	if (!readable) {
		delete stored;
		SetDefaultSaveData();
		return 0;
	}

	int recognised = startsWithProductLine(stored);
	// A file the game wrote always has every line. In a shorter one each
	// field is read only while lines remain; the rest keep their defaults.
	int fieldLines = countLines(stored, kSaveLines) - 1;
	int whole = fieldLines == kSaveLines - 1;
	saveQueue = new autoQueue<unsigned char>(kSizeLimit);
	delete saveQueue->list;
	saveQueue->list = stored;
	memFree(q_readLine()); // the product line
	if (recognised) {
		if (!whole)
			SetDefaultSaveData();
		if (fieldLines-- > 0)
			SaveData.fullScreen = readClampedInt(-1, 1);
		if (fieldLines-- > 0)
			SaveData.windowZoom = readClampedReal(2, 1.0, 10.0);
		if (fieldLines-- > 0)
			SaveData.mouseVisible = readClampedInt(-1, 1);
		for (int i = 0; i < 13; i++)
			if (fieldLines-- > 0)
				SaveData.padButton[i] = readClampedInt(0, 31);
		if (fieldLines-- > 0)
			SaveData.musicVolume = readClampedReal(kVolumeScale, 0.0, 2.0);
		if (fieldLines-- > 0)
			SaveData.seVolume = readClampedReal(kVolumeScale, 0.0, 2.0);
		if (fieldLines-- > 0) {
			char *name = q_readLine();
			if (strlen(name) > 10)
				name[10] = '\0';
			strcpy(SaveData.playerName, name);
			memFree(name);
		}
		int *statistics[] = {&SaveData.atBats, &SaveData.hits, &SaveData.runsAllowed, &SaveData.innings,
				     &SaveData.games, &SaveData.wins, &SaveData.losses};
		for (int *field : statistics)
			if (fieldLines-- > 0)
				*field = readClampedInt(0, kSizeLimit);
	} else {
		SetDefaultSaveData();
	}
	delete saveQueue;
	saveQueue = nullptr;
	return recognised && whole;
}

int saveFileFound = 0;

void LoadSaveData()
{
	memset(&SaveData, 0, sizeof SaveData);
	saveFileFound = fileExists(kSavePath) ? 1 : 0;
	if (!saveFileFound) {
		SetDefaultSaveData();
		return;
	}
	// A FIFO or a device under the save's name holds no save: the defaults,
	// and the new file replaces the name at the end.
	autoList<unsigned char> *stored = readRegularFile(kSavePath);
	if (!stored) {
		SetDefaultSaveData();
		return;
	}
	autoList<unsigned char> *original =
		new autoList<unsigned char>(static_cast<unsigned char *>(memClone(stored->count, stored->buffer)), stored->count);
	if (ReadSaveBytes(stored)) {
		delete original;
		return;
	}
	delete unrecognisedFile;
	unrecognisedFile = original;
}

// ---------------------------------------------------------------- writing

static void writeNumber(int value)
{
	char *text = xcout("%d", value);
	q_writeLine(saveQueue, text);
	memFree(text);
}

// A real field as the whole number it is stored as: value × scale, rounded
// half up. The game keeps these fields within their ranges; the bounds only
// keep an impossible value from becoming an undefined conversion.
static void writeScaled(double value, double scale)
{
	double stored = value * scale + 0.5;
	if (!(stored >= -kSizeLimit)) // also NaN
		stored = -kSizeLimit;
	if (stored > kSizeLimit)
		stored = kSizeLimit;
	writeNumber(static_cast<int>(stored));
}

autoList<unsigned char> *MakeSaveBytes()
{
	saveQueue = new autoQueue<unsigned char>(kSizeLimit);
	q_writeLine(saveQueue, kProductLine);
	writeNumber(SaveData.fullScreen);
	writeScaled(SaveData.windowZoom, 2);
	writeNumber(SaveData.mouseVisible);
	for (int i = 0; i < 13; i++)
		writeNumber(SaveData.padButton[i]);
	writeScaled(SaveData.musicVolume, kVolumeScale);
	writeScaled(SaveData.seVolume, kVolumeScale);
	q_writeLine(saveQueue, SaveData.playerName);
	writeNumber(SaveData.atBats);
	writeNumber(SaveData.hits);
	writeNumber(SaveData.runsAllowed);
	writeNumber(SaveData.innings);
	writeNumber(SaveData.games);
	writeNumber(SaveData.wins);
	writeNumber(SaveData.losses);

	autoList<unsigned char> *stored = saveQueue->list;
	saveQueue->list = nullptr;
	delete saveQueue;
	saveQueue = nullptr;
	Jammer(stored);
	return stored;
}

// Replaces the file at path with bytes so that a crash, a killed process or
// a full disk at any moment leaves either the old file or the new one,
// never a mixture: the bytes go to a temporary file beside it, which is
// flushed to the disk and then renamed over the old file in one step.
static void replaceFileSafely(const char *path, const autoList<unsigned char> *bytes)
{
	char *temporary = xcout("%s.tmp", path);
	FILE *fp = fileOpen(temporary, "wb");
	if (bytes->count > 0)
		fileWrite(fp, bytes->buffer, bytes->count);
	if (fflush(fp) != 0)
		error2("SaveFile", __LINE__, "WriteSaveData");
#ifdef _WIN32
	if (_commit(_fileno(fp)) != 0)
		error2("SaveFile", __LINE__, "WriteSaveData");
	fileClose(fp);
	if (!MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
		error2("SaveFile", __LINE__, "WriteSaveData");
#else
	if (fsync(fileno(fp)) != 0)
		error2("SaveFile", __LINE__, "WriteSaveData");
	fileClose(fp);
	char *from = xcout("%s", nativePath(temporary));
	if (rename(from, nativePath(path)) != 0)
		error2("SaveFile", __LINE__, "WriteSaveData");
	memFree(from);
	// Make the rename itself last. The file is already whole under one
	// name or the other, so a folder that cannot be flushed loses nothing.
	int folder = open(".", O_RDONLY | O_DIRECTORY);
	if (folder >= 0) {
		fsync(folder);
		close(folder);
	}
#endif
	memFree(temporary);
}

void WriteSaveData()
{
	autoList<unsigned char> *stored = MakeSaveBytes();
	if (unrecognisedFile) {
		replaceFileSafely(kBackupPath, unrecognisedFile);
		delete unrecognisedFile;
		unrecognisedFile = nullptr;
	}
	replaceFileSafely(kSavePath, stored);
	delete stored;
}
