// The few POSIX calls the tests use, on Windows (included before every
// test source there). The game itself does not use them.
#pragma once

#ifdef _WIN32
#include <cerrno>
#include <direct.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <string>

#include <gtest/gtest.h>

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
// The death tests' own expressions are only the simple kind there (no
// brackets, groups or alternatives): their output is matched with the
// standard library's expressions instead, which read the tests' patterns
// as the POSIX ones do elsewhere.
class HurlbatTestRegex_st : public ::testing::MatcherInterface<const std::string &> {
      public:
	explicit HurlbatTestRegex_st(const std::string &pattern) : pattern_(pattern), re_(pattern) {}
	bool MatchAndExplain(const std::string &text, ::testing::MatchResultListener *) const override
	{
		return std::regex_search(text, re_);
	}
	void DescribeTo(std::ostream *os) const override { *os << "contains regular expression \"" << pattern_ << "\""; }

      private:
	std::string pattern_;
	std::regex re_;
};

inline ::testing::Matcher<const std::string &> hurlbatTestRegex(const std::string &pattern)
{
	return ::testing::MakeMatcher(new HurlbatTestRegex_st(pattern));
}

#undef EXPECT_EXIT
#define EXPECT_EXIT(statement, predicate, regex)                                                                 \
	GTEST_DEATH_TEST_(statement, predicate, hurlbatTestRegex(regex), GTEST_NONFATAL_FAILURE_)
#endif
