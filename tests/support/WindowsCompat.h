// The few POSIX calls the tests use, on Windows (included before every
// test source there). The game itself does not use them.
#pragma once

#ifdef _WIN32
#include <direct.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <random>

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
