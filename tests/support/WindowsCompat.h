// The few POSIX calls the tests use, on Windows (support/TestSupport.h
// includes this first). The game itself does not use them.
#pragma once

#ifdef _WIN32
#include <cerrno>
#include <direct.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#ifndef WIFEXITED
#define WIFEXITED(status) ((status) != -1)
#define WEXITSTATUS(status) (status)
#endif

inline int setenv(const char *name, const char *value, int overwrite)
{
	if (!overwrite && getenv(name))
		return 0;
	return _putenv_s(name, value);
}

inline int unsetenv(const char *name) { return _putenv_s(name, ""); }

// Folders have no POSIX mode bits on Windows. A death test's child there
// repeats its parent's steps, so the folders its parent made are there
// already: that counts as made.
inline int mkdir(const char *path, int)
{
	if (_mkdir(path) == 0)
		return 0;
	return errno == EEXIST && !GTEST_FLAG_GET(internal_run_death_test).empty() ? 0 : -1;
}

// No alarm signal on Windows: a child that hangs is ended by the test
// runner's timeout instead.
inline unsigned alarm(unsigned) { return 0; }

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
