// The file layer over the C runtime's buffered streams. Every failure is
// fatal with the stem File; nothing is retried.
#include "resource/File.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/System.h"
#include "kit/kitText.h"

int fileExists(const char *path) { return PathExists(nativePath(path)); }

// The files open through fileOpen, so that a fatal report about a stream
// can name its file on stderr. Only for the reports: a stream closed
// elsewhere just leaves a stale entry, replaced when its slot is reused.
namespace {
struct OpenFile_st {
	FILE *fp;
	std::string path;
};
// Eight entries are kept, and an entry is free when its fp is null.
OpenFile_st openFiles[8];
// This is the entry to overwrite when every entry holds some other stream; it goes round from 0 to
// 7 and back to 0.
int nextSlot = 0;

void rememberFile(FILE *fp, const char *path)
{
	// A stream that is already listed keeps its entry, and otherwise the first free entry is
	// taken; only when there is neither is nextSlot overwritten. For example, with all eight
	// entries holding other streams and nextSlot at 3, entry 3 is replaced and nextSlot becomes 4.
	int slot = nextSlot;
	for (int i = 0; i < 8; i++)
		if (openFiles[i].fp == fp || !openFiles[i].fp) {
			slot = i;
			break;
		}
	// nextSlot also moves on when the search happens to land on the entry it names, so that entry
	// is not picked first next time.
	if (slot == nextSlot)
		nextSlot = (nextSlot + 1) % 8;
	openFiles[slot] = {fp, path};
}

void forgetFile(FILE *fp)
{
	for (OpenFile_st &f : openFiles)
		if (f.fp == fp)
			f = {nullptr, ""};
}

// A null stream or one not in the table gets a placeholder, so that a report always has a name to
// print.
const char *fileName(FILE *fp)
{
	for (const OpenFile_st &f : openFiles)
		if (fp && f.fp == fp)
			return f.path.c_str();
	return "(unknown file)";
}

// The stderr line before a fatal report: what failed, on which file, and
// why as far as the system says.
void reportFile(const char *what, const char *path, const char *why)
{
	fprintf(stderr, "File: %s '%s': %s\n", what, path ? path : "(none)", why);
}

// Given a stream that is at its end with no error set, a short read is blamed on the file's
// length. Callers that pass nullptr skip that test and get the saved errno text, or "failed" when
// errno stayed 0.
const char *streamReason(FILE *fp, int savedErrno)
{
	if (fp && !ferror(fp) && feof(fp))
		return "the file ends early";
	return savedErrno ? strerror(savedErrno) : "failed";
}
} // namespace

FILE *fileOpen(const char *path, const char *mode)
{
	if (!path) {
		reportFile("can not open", nullptr, "no file named");
		error2("File", __LINE__, "fileOpen");
	}
	if (!mode) {
		reportFile("can not open", path, "no mode given");
		error2("File", __LINE__, "fileOpen");
	}
	// errno is cleared first, so a zero afterwards means the C library gave no reason, and
	// streamReason turns that into "failed".
	errno = 0;
	FILE *fp = fopen(nativePath(path), mode);
	if (!fp) {
		int reason = errno;
		printfDx("Can not open '%s' as '%s' mode.\n", path, mode);
		reportFile(mode[0] == 'r' ? "can not open" : "can not create", nativePath(path), streamReason(nullptr, reason));
		error2("File", __LINE__, "fileOpen");
	}
	// The native path is copied into the table because nativePath's text is overwritten by its
	// next call.
	rememberFile(fp, nativePath(path));
	return fp;
}

void fileClose(FILE *fp)
{
	// The name is copied before forgetFile clears the entry, since the entry's own text is the one
	// that would be pointed into.
	std::string path = fileName(fp);
	forgetFile(fp);
	errno = 0;
	if (fclose(fp) != 0) {
		reportFile("can not close", path.c_str(), streamReason(nullptr, errno));
		error2("File", __LINE__, "fileClose");
	}
}

void fileRead(FILE *fp, void *destination, int length)
{
	if (!fp) {
		reportFile("can not read", nullptr, "no open file");
		error2("File", __LINE__, "fileRead");
	}
	if (!destination) {
		reportFile("can not read", fileName(fp), "nowhere to put the bytes");
		error2("File", __LINE__, "fileRead");
	}
	// The unsigned cast moves a negative length above kSizeLimit, so one test rejects both ends;
	// with a 32-bit int, -1 becomes 4294967295.
	if (static_cast<unsigned int>(length) > static_cast<unsigned int>(kSizeLimit)) {
		reportFile("can not read", fileName(fp), "length out of range");
		error2("File", __LINE__, "fileRead");
	}
	errno = 0;
	if (fread(destination, 1, length, fp) != static_cast<size_t>(length)) {
		reportFile("can not read", fileName(fp), streamReason(fp, errno));
		error2("File", __LINE__, "fileRead");
	}
}

void fileWrite(FILE *fp, const void *source, int length)
{
	if (!fp) {
		reportFile("can not write", nullptr, "no open file");
		error2("File", __LINE__, "fileWrite");
	}
	if (!source) {
		reportFile("can not write", fileName(fp), "no bytes given");
		error2("File", __LINE__, "fileWrite");
	}
	if (static_cast<unsigned int>(length) > static_cast<unsigned int>(kSizeLimit)) {
		reportFile("can not write", fileName(fp), "length out of range");
		error2("File", __LINE__, "fileWrite");
	}
	errno = 0;
	if (fwrite(source, 1, length, fp) != static_cast<size_t>(length)) {
		reportFile("can not write", fileName(fp), streamReason(nullptr, errno));
		error2("File", __LINE__, "fileWrite");
	}
}

void fileSeek(FILE *fp, long long offset)
{
	if (offset < 0 || offset > kFilePositionLimit) {
		reportFile("can not seek in", fileName(fp), "position out of range");
		error2("File", __LINE__, "fileSeek");
	}
	errno = 0;
	if (fseeko(fp, static_cast<off_t>(offset), SEEK_SET) != 0) {
		reportFile("can not seek in", fileName(fp), streamReason(nullptr, errno));
		error2("File", __LINE__, "fileSeek");
	}
}

long long fileLength(FILE *fp)
{
	errno = 0;
	if (fseeko(fp, 0, SEEK_END) != 0) {
		reportFile("can not seek in", fileName(fp), streamReason(nullptr, errno));
		error2("File", __LINE__, "fileSeek");
	}
	long long size = ftello(fp);
	if (size < 0) {
		reportFile("can not seek in", fileName(fp), streamReason(nullptr, errno));
		error2("File", __LINE__, "fileSeek");
	}
	return size;
}

int getFileSize(const char *path)
{
	FILE *fp = fileOpen(path, "rb");
	errno = 0;
	if (fseeko(fp, 0, SEEK_END) != 0) {
		reportFile("can not measure", nativePath(path), streamReason(nullptr, errno));
		error2("File", __LINE__, "getFileSize");
	}
	long long size = ftello(fp);
	// errno is saved before fileClose, which clears it, so the report still names the reason
	// ftello failed.
	int reason = errno;
	fileClose(fp);
	if (size < 0 || size > kSizeLimit) {
		reportFile("can not measure", nativePath(path), size < 0 ? streamReason(nullptr, reason) : "the file is too large");
		error2("File", __LINE__, "getFileSize");
	}
	return static_cast<int>(size);
}

autoList<unsigned char> *readBinary(const char *path)
{
	if (!path) {
		reportFile("can not read", nullptr, "no file named");
		error2("File", __LINE__, "readBinary");
	}
	// The file is measured first and then opened a second time for the read; the buffer goes to
	// the returned list.
	int size = getFileSize(path);
	unsigned char *buffer = static_cast<unsigned char *>(memAlloc(size));
	FILE *fp = fileOpen(path, "rb");
	fileRead(fp, buffer, size);
	fileClose(fp);
	return new autoList<unsigned char>(buffer, size);
}

void writeBinary(const char *path, autoList<unsigned char> *bytes)
{
	if (!path) {
		reportFile("can not write", nullptr, "no file named");
		error2("File", __LINE__, "writeBinary");
	}
	if (!bytes) {
		reportFile("can not write", path, "no bytes given");
		error2("File", __LINE__, "writeBinary");
	}
	unsigned char *first = bytes->ElementAt(0);
	FILE *fp = fileOpen(path, "wb");
	fileWrite(fp, first, bytes->count);
	fileClose(fp);
	// This returns 0 on a desktop. In the browser a refusal leaves errno set (ENOSPC when its
	// storage is full), and the report prints that reason.
	if (fileStoreInBrowser(path) != 0) {
		reportFile("can not keep", path, strerror(errno));
		error2("File", __LINE__, "writeBinary");
	}
}

int readChar(FILE *fp)
{
	errno = 0;
	int c = fgetc(fp);
	// Only a stream error is fatal here: at the plain end of the file, EOF is returned for the
	// caller to test.
	if (c == EOF && ferror(fp)) {
		reportFile("can not read", fileName(fp), streamReason(fp, errno));
		error2("File", __LINE__, "readChar");
	}
	return c;
}

int readValue(FILE *fp)
{
	// A read past the end yields -1 bytes, which make the value too large.
	unsigned int b0 = static_cast<unsigned int>(readChar(fp));
	unsigned int b1 = static_cast<unsigned int>(readChar(fp));
	unsigned int b2 = static_cast<unsigned int>(readChar(fp));
	unsigned int b3 = static_cast<unsigned int>(readChar(fp));
	// The bytes are taken lowest first, so 10 00 00 00 gives 16. Any byte read as -1 sets bit 31
	// after its shift, which puts the value above kSizeLimit.
	unsigned int value = b0 | b1 << 8 | b2 << 16 | b3 << 24;
	if (value > static_cast<unsigned int>(kSizeLimit)) {
		reportFile("can not read", fileName(fp), feof(fp) ? "the file ends early" : "a value is out of range");
		error2("File", __LINE__, "readValue");
	}
	return static_cast<int>(value);
}

char *readLine(FILE *fp)
{
	// One growing buffer is shared by every call. Each line is cloned out of it, so the caller
	// owns the returned text and the next call can reuse the buffer.
	static autoList<char> *line = nullptr;
	if (!line)
		line = new autoList<char>();
	line->count = 0;
	for (;;) {
		errno = 0;
		int c = fgetc(fp);
		if (c == EOF) {
			if (ferror(fp)) {
				reportFile("can not read", fileName(fp), streamReason(fp, errno));
				error2("File", __LINE__, "readChar");
			}
			// nullptr comes back only when the end arrives before any character. A last line
			// without a newline is still returned, and an empty line gives an empty text.
			if (line->count == 0)
				return nullptr;
			break;
		}
		if (c == '\n') {
			// Text streams turn CR LF into LF on Windows; do the same elsewhere.
			if (!kTextStreamsFoldCrLf && line->count > 0 && line->buffer[line->count - 1] == '\r')
				line->count--;
			break;
		}
		line->AddElement(static_cast<char>(c));
	}
	line->AddElement('\0');
	// count now includes the terminator, so the clone is the text together with its '\0'.
	return static_cast<char *>(memClone(line->count, line->buffer));
}

autoList<char *> *readLines(const char *path)
{
	FILE *fp = fileOpen(path, "rt");
	autoList<char *> *lines = new autoList<char *>();
	while (char *text = readLine(fp))
		lines->AddElement(text);
	// The array is shrunk to exactly the lines read, and capacity is set to match it.
	lines->buffer = static_cast<char **>(REAL_memRealloc(lines->buffer, lines->count * static_cast<int>(sizeof(char *))));
	lines->capacity = lines->count;
	fileClose(fp);
	return lines;
}
