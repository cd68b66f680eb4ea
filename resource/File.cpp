// The file layer over the C runtime's buffered streams. Every failure is
// fatal with the stem File; nothing is retried.
#include "resource/File.h"

#include <string>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/System.h"
#include "kit/kitText.h"

const char *nativePath(const char *path)
{
	static std::string mapped;
	mapped = path;
#ifndef _WIN32
	for (char &c : mapped)
		if (c == '\\')
			c = '/';
#endif
	return mapped.c_str();
}

int fileExists(const char *path)
{
#ifdef _WIN32
	return _access(path, 0) == 0;
#else
	return access(nativePath(path), F_OK) == 0;
#endif
}

FILE *fileOpen(const char *path, const char *mode)
{
	if (!path)
		error2("File", __LINE__, "fileOpen");
	if (!mode)
		error2("File", __LINE__, "fileOpen");
	FILE *fp = fopen(nativePath(path), mode);
	if (!fp) {
		printfDx("Can not open '%s' as '%s' mode.\n", path, mode);
		error2("File", __LINE__, "fileOpen");
	}
	return fp;
}

void fileClose(FILE *fp)
{
	if (fclose(fp) != 0)
		error2("File", __LINE__, "fileClose");
}

void fileRead(FILE *fp, void *destination, int length)
{
	if (!fp)
		error2("File", __LINE__, "fileRead");
	if (!destination)
		error2("File", __LINE__, "fileRead");
	if (static_cast<unsigned int>(length) > static_cast<unsigned int>(kSizeLimit))
		error2("File", __LINE__, "fileRead");
	if (fread(destination, 1, length, fp) != static_cast<size_t>(length))
		error2("File", __LINE__, "fileRead");
}

void fileWrite(FILE *fp, const void *source, int length)
{
	if (!fp)
		error2("File", __LINE__, "fileWrite");
	if (!source)
		error2("File", __LINE__, "fileWrite");
	if (static_cast<unsigned int>(length) > static_cast<unsigned int>(kSizeLimit))
		error2("File", __LINE__, "fileWrite");
	if (fwrite(source, 1, length, fp) != static_cast<size_t>(length))
		error2("File", __LINE__, "fileWrite");
}

void fileSeek(FILE *fp, int offset)
{
	if (fseeko(fp, static_cast<off_t>(offset), SEEK_SET) != 0)
		error2("File", __LINE__, "fileSeek");
}

int getFileSize(const char *path)
{
	FILE *fp = fileOpen(path, "rb");
	if (fseeko(fp, 0, SEEK_END) != 0)
		error2("File", __LINE__, "getFileSize");
	long long size = ftello(fp);
	fileClose(fp);
	if (size < 0 || size > kSizeLimit)
		error2("File", __LINE__, "getFileSize");
	return static_cast<int>(size);
}

autoList<unsigned char> *readBinary(const char *path)
{
	if (!path)
		error2("File", __LINE__, "readBinary");
	int size = getFileSize(path);
	unsigned char *buffer = static_cast<unsigned char *>(memAlloc(size));
	FILE *fp = fileOpen(path, "rb");
	fileRead(fp, buffer, size);
	fileClose(fp);
	return new autoList<unsigned char>(buffer, size);
}

void writeBinary(const char *path, autoList<unsigned char> *bytes)
{
	if (!path)
		error2("File", __LINE__, "writeBinary");
	if (!bytes)
		error2("File", __LINE__, "writeBinary");
	unsigned char *first = bytes->ElementAt(0);
	FILE *fp = fileOpen(path, "wb");
	fileWrite(fp, first, bytes->count);
	fileClose(fp);
	fileKeep(path);
}

int readChar(FILE *fp)
{
	int c = fgetc(fp);
	if (c == EOF && ferror(fp))
		error2("File", __LINE__, "readChar");
	return c;
}

int readValue(FILE *fp)
{
	// A read past the end yields -1 bytes, which make the value too large.
	unsigned int b0 = static_cast<unsigned int>(readChar(fp));
	unsigned int b1 = static_cast<unsigned int>(readChar(fp));
	unsigned int b2 = static_cast<unsigned int>(readChar(fp));
	unsigned int b3 = static_cast<unsigned int>(readChar(fp));
	unsigned int value = b0 | b1 << 8 | b2 << 16 | b3 << 24;
	if (value > static_cast<unsigned int>(kSizeLimit))
		error2("File", __LINE__, "readValue");
	return static_cast<int>(value);
}

char *readLine(FILE *fp)
{
	static autoList<char> *line = nullptr;
	if (!line)
		line = new autoList<char>();
	line->count = 0;
	for (;;) {
		int c = fgetc(fp);
		if (c == EOF) {
			if (ferror(fp))
				error2("File", __LINE__, "readChar");
			if (line->count == 0)
				return nullptr;
			break;
		}
		if (c == '\n') {
#ifndef _WIN32
			// Text streams turn CR LF into LF on Windows; do the same here.
			if (line->count > 0 && line->buffer[line->count - 1] == '\r')
				line->count--;
#endif
			break;
		}
		line->AddElement(static_cast<char>(c));
	}
	line->AddElement('\0');
	return static_cast<char *>(memClone(line->count, line->buffer));
}

autoList<char *> *readLines(const char *path)
{
	FILE *fp = fileOpen(path, "rt");
	autoList<char *> *lines = new autoList<char *>();
	while (char *text = readLine(fp))
		lines->AddElement(text);
	lines->buffer = static_cast<char **>(REAL_memRealloc(lines->buffer, lines->count * static_cast<int>(sizeof(char *))));
	lines->capacity = lines->count;
	fileClose(fp);
	return lines;
}
