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
// line has its line end was cut short (a failed copy, a full disk): the
// lines it has are used, the missing fields get their defaults, and it is
// kept the same way.
//
// A 28th line, "ja" or "en", is the language the player chose on the
// title. It is written only once the player has chosen, so the save of a
// player who never did is the 27 lines it always was; a reader that knows
// only 27 lines reads the file as before, and a 28th line that is no
// language, or one cut short, is no choice.
//
// Where the file lives is Locations' choice (the working folder, or the
// player's data folder for an installed game). A save that cannot be
// written there is reported with the file and the reason and written to
// the player's data folder instead; the next start reads whichever of the
// two was written last. Only when no place takes it does the game end
// with a fatal report, which waits for the player to see it.
#include "save/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/System.h"
#include "core/Texts.h"
#include "core/Tools.h"
#include "kit/kitText.h"
#include "resource/File.h"
#include "resource/FileSystem.h"
#include "resource/Locations.h"
#include "save/Jammer.h"

static const char *const kProductLine = "Hurlbat";
static const int kSaveLines = 27;
// The line of the player's language choice, after the 27.
static const int kLanguageLine = 28;
static const int kVolumeScale = 1050000000;

// The stored bytes of a save file that was not recognised at start-up,
// waiting to become the backup when the save replaces it; nullptr
// otherwise. loadedFrom is the path it was read from.
static autoList<unsigned char> *unrecognisedFile = nullptr;
static std::string loadedFrom;

// The save text while it is read or written: the loader puts the file's
// bytes in it and takes its lines out, the writer builds the new text in
// it; nullptr in between.
static autoQueue<unsigned char> *textQueue = nullptr;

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
	char *line = q_readLine(textQueue);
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
	char *line = q_readLine(textQueue);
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

// Whether the text holds `lines` lines that each end with their LF. The
// game writes every line with its line end, so a last line without one
// was cut short inside it: its value may be another number than the one
// written ("2" of "20").
static int linesEnded(const autoList<unsigned char> *text, int lines)
{
	int ended = 0;
	for (int i = 0; i < text->count && ended < lines; i++)
		if (text->buffer[i] == '\n')
			ended++;
	return ended == lines;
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
	int whole = linesEnded(stored, kSaveLines);
	int languageWhole = whole && linesEnded(stored, kLanguageLine) && linesReadable(stored, kLanguageLine);
	textQueue = new autoQueue<unsigned char>(kSizeLimit);
	delete textQueue->list;
	textQueue->list = stored;
	memFree(q_readLine(textQueue)); // the product line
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
			char *name = q_readLine(textQueue);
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
		// The language line, only when it ended with its line end.
		if (languageWhole) {
			char *code = q_readLine(textQueue);
			SaveData.language = LanguageOfCode(code);
			memFree(code);
		}
	} else {
		SetDefaultSaveData();
	}
	delete textQueue;
	textQueue = nullptr;
	return recognised && whole;
}

// The path as the player should read it in a report: absolute.
static std::string shownPath(const std::string &path)
{
	std::error_code ec;
	std::filesystem::path full = std::filesystem::absolute(path, ec);
	return ec ? path : full.lexically_normal().string();
}

int saveFileFound = 0;

void LoadSaveData()
{
	memset(&SaveData, 0, sizeof SaveData);
	std::string path = SaveFileToRead();
	saveFileFound = path.empty() ? 0 : 1;
	if (path.empty()) {
		// No save yet, or one the game cannot even look at: the defaults,
		// and a line for the player in the second case.
		std::string home = SaveFilePath();
		if (home.empty()) {
			ReportProblem((std::string("no folder for the save file: ") + NoUserDataFolderReason()).c_str());
		} else if (FileWrittenTime(home) < 0 && errno != ENOENT) {
			const char *reason = strerror(errno);
			char *line = xcout("can not read the save file '%s': %s", shownPath(home).c_str(), reason);
			ReportProblem(line);
			memFree(line);
		}
		SetDefaultSaveData();
		return;
	}
	loadedFrom = path;
	// A FIFO or a device under the save's name holds no save: the defaults,
	// and the new file replaces the name at the end.
	autoList<unsigned char> *stored = readRegularFile(path.c_str());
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
	q_writeLine(textQueue, text);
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
	textQueue = new autoQueue<unsigned char>(kSizeLimit);
	q_writeLine(textQueue, kProductLine);
	writeNumber(SaveData.fullScreen);
	writeScaled(SaveData.windowZoom, 2);
	writeNumber(SaveData.mouseVisible);
	for (int i = 0; i < 13; i++)
		writeNumber(SaveData.padButton[i]);
	writeScaled(SaveData.musicVolume, kVolumeScale);
	writeScaled(SaveData.seVolume, kVolumeScale);
	q_writeLine(textQueue, SaveData.playerName);
	writeNumber(SaveData.atBats);
	writeNumber(SaveData.hits);
	writeNumber(SaveData.runsAllowed);
	writeNumber(SaveData.innings);
	writeNumber(SaveData.games);
	writeNumber(SaveData.wins);
	writeNumber(SaveData.losses);
	const char *language = LanguageCode(static_cast<Language>(SaveData.language));
	if (language)
		q_writeLine(textQueue, language);

	autoList<unsigned char> *stored = textQueue->list;
	textQueue->list = nullptr;
	delete textQueue;
	textQueue = nullptr;
	Jammer(stored);
	return stored;
}

// Replaces the file at path with bytes so that a crash, a killed process or
// a full disk at any moment leaves either the old file or the new one,
// never a mixture: the bytes go to a new temporary file beside it, which is
// flushed to the disk and then put in the old file's place in one step.
// Returns 0, or -1 with errno set and the file that failed in *failed.
static int replaceFileSafely(const std::string &path, const autoList<unsigned char> *bytes, std::string *failed)
{
	std::string temporary = path + ".tmp";
	*failed = temporary;
	FILE *fp = CreateNewFile(temporary);
	if (!fp)
		return -1;
	int ok = bytes->count == 0 || fwrite(bytes->buffer, 1, bytes->count, fp) == static_cast<size_t>(bytes->count);
	if (ok)
		ok = FlushToDisk(fp) == 0;
	int reason = errno;
	if (fclose(fp) != 0 && ok) {
		ok = 0;
		reason = errno;
	}
	if (ok) {
		*failed = path;
		if (ReplaceFile(temporary, path) == 0) {
			if (fileStoreInBrowser(path.c_str()) == 0)
				return 0;
			return -1; // written, but the platform keeps it nowhere
		}
		reason = errno;
	}
	remove(temporary.c_str()); // what was written of it is of no use
	errno = reason;
	return -1;
}

// Writes the save (and first the backup of an unrecognised file that the
// save is about to replace) at path, creating the player's data folder
// when the path is in it. Returns 0, or -1 with errno and *failed.
static int writeSaveAt(const std::string &path, const autoList<unsigned char> *stored, std::string *failed)
{
	size_t slash = path.rfind('/');
	if (slash != std::string::npos && slash > 0) {
		*failed = path.substr(0, slash);
		if (MakePrivateFolder(*failed) != 0)
			return -1;
	}
	if (unrecognisedFile && loadedFrom == path) {
		if (replaceFileSafely(path + ".bak", unrecognisedFile, failed) != 0)
			return -1;
		delete unrecognisedFile;
		unrecognisedFile = nullptr;
	}
	return replaceFileSafely(path, stored, failed);
}

// Tries one place for the save; on failure reports the file and the
// reason. Returns 1 when the save is there.
static int saveAt(const std::string &path, const autoList<unsigned char> *stored, std::string *why)
{
	std::string failed;
	if (writeSaveAt(path, stored, &failed) == 0)
		return 1;
	int reason = errno;
	*why = shownPath(failed) + ": " + strerror(reason);
	char *line = xcout("can not write the save file '%s' (%s)", shownPath(path).c_str(), why->c_str());
	ReportProblem(line);
	memFree(line);
	return 0;
}

void WriteSaveData()
{
	autoList<unsigned char> *stored = MakeSaveBytes();
	std::string path = SaveFilePath();
	std::string why = std::string("no folder for it: ") + NoUserDataFolderReason();
	int saved = 0;
	if (!path.empty())
		saved = saveAt(path, stored, &why);
	else
		ReportProblem((std::string("can not write the save file: there is no folder for it (") +
		               NoUserDataFolderReason() + ")")
		                      .c_str());
	if (!saved) {
		// The session goes to the player's data folder instead, where the
		// next start finds it as the newer save.
		std::string fallback = FallbackSaveFilePath();
		if (!fallback.empty() && saveAt(fallback, stored, &why)) {
			saved = 1;
			char *line = xcout("this session is saved in '%s' instead", fallback.c_str());
			ReportProblem(line);
			memFree(line);
		}
	}
	delete stored;
	if (saved)
		return;

	// Nowhere to keep the session: the player must learn that it is lost,
	// also when the Escape that ended the game is still held.
	printfDx("%s\n", Text(TXT_SAVE_NOT_WRITTEN));
	printfDx("%s\n", why.c_str());
	printfDx("%s\n", Text(TXT_SAVE_LOST));
	fatalWaitsForNewPress = 1;
	error2("SaveFile", __LINE__, "WriteSaveData");
}
