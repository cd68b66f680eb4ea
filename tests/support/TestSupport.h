// Shared helpers for the tests: fatal-report matching, temporary folders.
#pragma once

#include "support/WindowsCompat.h" // (the POSIX calls the tests use, on Windows)

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A regular expression that matches the stderr line of a fatal report with
// the given source stem and function-name text (any line number).
std::string fatalPattern(const char *source, const char *function);

// What a death test expects of its child's stderr: a match of the regular
// expression somewhere in it, read the same way on every system.
::testing::Matcher<const std::string &> stderrHas(const std::string &pattern);

// Runs statement in a child process and expects the fatal report of a check
// made before the kit runs (exit code 3) naming source and function.
// A test, or a case of one, that cannot run on Windows says why there.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
constexpr bool kOnWindows = true;
#else
#define SKIP_ON_WINDOWS(reason) (void)0
constexpr bool kOnWindows = false;
#endif

#define EXPECT_FATAL(statement, source, function)                                                  \
	EXPECT_EXIT(statement, ::testing::ExitedWithCode(3), stderrHas(fatalPattern(source, function)))

// A fresh empty folder under the system's temporary folder, removed with
// its content when the test ends.
class TempDir {
      public:
	TempDir();
	~TempDir();
	const std::string &path() const { return path_; }
	std::string file(const std::string &name) const { return path_ + "/" + name; }

      private:
	std::string path_;
	int owner_;
};

// Whole-file helpers.
std::string readFileBytes(const std::string &path);
void writeFileBytes(const std::string &path, const std::string &bytes);

// Links the game's packed art and sound, built beside the executable, into
// dir, so that the game started there finds them.
void linkGameClusters(const TempDir &dir);

struct GameRun {
	int code; // the exit code, -1 when the game did not exit normally
	std::string err;
};

// Runs the game in dir (with the packed art and sound linked in) with the
// given script, extra environment ("NAME=value ..."; "-u NAME" removes
// one) and command-line arguments. The error log goes to dir, and the XDG
// data folder to dir/data.
GameRun runGame(const TempDir &dir, const std::string &script, const std::string &env = "",
                const std::string &args = "");
// The same without linking anything into dir, with the given executable.
GameRun runGameIn(const TempDir &dir, const std::string &script, const std::string &env = "",
                  const std::string &args = "", const std::string &exe = HURLBAT_EXE);

// The CP932 bytes of a UTF-8 text, so that tests can write the game's
// Japanese texts readably.
std::string sjis(const std::string &utf8);

// The kit's traced calls (kitTraceCalls) as lines, only those starting
// with one of the given names when any are given.
std::vector<std::string> recordedCalls(const std::vector<std::string> &names = {});

// For a child process that ends through exit(): starts the recording and
// writes it to path when the process exits, for the parent to read with
// recordedCallsIn.
void recordCallsUntilExit(const std::string &path);
std::vector<std::string> recordedCallsIn(const std::string &path, const std::vector<std::string> &names = {});

// The graphics drivers SDL loads for a window (EGL, Mesa and its renderer)
// are unloaded again when the kit ends, taking with them the globals that
// still point at what they keep for the process's life; the leak checker
// would then report that memory as lost. Every library loaded by now stays
// mapped to the end. Tests that open a window call it before ending the
// kit; the tests' end calls it too.
void keepLibrariesMapped();
