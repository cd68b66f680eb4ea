// The few POSIX calls the tests use, on Windows (included before every
// test source there). The game itself does not use them.
#pragma once

#ifdef _WIN32
#include <direct.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>

#ifndef WIFEXITED
#define WIFEXITED(status) ((status) != -1)
#define WEXITSTATUS(status) (status)
#endif

// open_memstream: a temporary file whose bytes become the caller's buffer
// when it is closed (fclose below is the tests' own on Windows).
struct MemStream_st {
	char **text;
	size_t *size;
};
inline std::map<FILE *, MemStream_st> &memStreams()
{
	static std::map<FILE *, MemStream_st> streams;
	return streams;
}

inline FILE *open_memstream(char **text, size_t *size)
{
	FILE *f = tmpfile();
	if (f)
		memStreams()[f] = MemStream_st{text, size};
	return f;
}

inline int hurlbatTestFclose(FILE *f)
{
	auto it = memStreams().find(f);
	if (it != memStreams().end()) {
		fflush(f);
		long n = ftell(f);
		char *buffer = static_cast<char *>(malloc(n > 0 ? n + 1 : 1));
		rewind(f);
		size_t got = n > 0 ? fread(buffer, 1, n, f) : 0;
		buffer[got] = 0;
		*it->second.text = buffer;
		*it->second.size = got;
		memStreams().erase(it);
	}
	return fclose(f);
}
#define fclose hurlbatTestFclose

inline int setenv(const char *name, const char *value, int overwrite)
{
	if (!overwrite && getenv(name))
		return 0;
	return _putenv_s(name, value);
}

inline int unsetenv(const char *name) { return _putenv_s(name, ""); }

inline char *mkdtemp(char *tmpl)
{
	size_t n = strlen(tmpl);
	if (n < 6 || strcmp(tmpl + n - 6, "XXXXXX") != 0)
		return nullptr;
	static std::mt19937 pick(std::random_device{}() ^ static_cast<unsigned>(_getpid()));
	const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	for (int attempt = 0; attempt < 100; attempt++) {
		for (size_t i = n - 6; i < n; i++)
			tmpl[i] = letters[pick() % (sizeof letters - 1)];
		if (_mkdir(tmpl) == 0)
			return tmpl;
	}
	return nullptr;
}
#endif
