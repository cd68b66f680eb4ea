// The command line: what each option prints and returns, what the game
// refuses, and --windowed / --fullscreen for one run only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/Main.h"
#include "core/Version.h"
#include "save/Jammer.h"
#include "save/SaveData.h"
#include "support/TestSupport.h"

namespace {

struct Parsed {
	int code;
	std::string out, err;
};

// Everything written to a stream so far.
std::string streamText(FILE *fp)
{
	fflush(fp);
	rewind(fp);
	std::string text;
	for (int c; (c = fgetc(fp)) != EOF;)
		text.push_back(static_cast<char>(c));
	return text;
}

Parsed parse(std::vector<const char *> args)
{
	args.insert(args.begin(), "hurlbat");
	FILE *out = tmpfile();
	FILE *err = tmpfile();
	Parsed p;
	p.code = ReadCommandLine(static_cast<int>(args.size()), args.data(), out, err);
	p.out = streamText(out);
	p.err = streamText(err);
	fclose(out);
	fclose(err);
	return p;
}

// A line of the usage: two spaces, the option, at least one space, its help.
bool hasHelpLine(const std::string &out, const std::string &option, const std::string &help)
{
	std::string start = "\n  " + option + " ";
	for (size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
		size_t text = out.find_first_not_of(' ', at + start.size());
		if (text != std::string::npos && out.compare(text, help.size() + 1, help + "\n") == 0)
			return true;
	}
	return false;
}

// "Hurlbat 1.2.3\n", or with the checkout's description: "Hurlbat 1.2.3 (...)\n".
bool isVersionLine(const std::string &out)
{
	unsigned major, minor, patch;
	int used = 0;
	if (sscanf(out.c_str(), "Hurlbat %u.%u.%u%n", &major, &minor, &patch, &used) != 3)
		return false;
	std::string rest = out.substr(static_cast<size_t>(used));
	return rest == "\n" || (rest.size() > 4 && rest.compare(0, 2, " (") == 0 && rest.compare(rest.size() - 2, 2, ")\n") == 0);
}

} // namespace

TEST(CommandLine, HelpListsEveryOptionOnStdout)
{
	Parsed p = parse({"--help"});
	EXPECT_EQ(p.code, 0);
	EXPECT_EQ(p.err, "");
	EXPECT_EQ(p.out.rfind("Usage: hurlbat [OPTION]...\n", 0), 0u) << p.out;
	struct Row {
		const char *name, *argument, *help;
	};
	const Row rows[] = {
#define HURLBAT_OPTION(name, argument, help) {name, argument, help},
#include "core/Options.def"
#undef HURLBAT_OPTION
	};
	for (const Row &r : rows) {
		std::string left = std::string("--") + r.name + (r.argument[0] ? std::string(" ") + r.argument : "");
		EXPECT_TRUE(hasHelpLine(p.out, left, r.help)) << r.name << "\n" << p.out;
	}
}

TEST(CommandLine, VersionIsTheProjectsWithTheCheckoutsDescription)
{
	Parsed p = parse({"--version"});
	EXPECT_EQ(p.code, 0);
	EXPECT_EQ(p.out, std::string("Hurlbat ") + HURLBAT_VERSION + "\n");
	EXPECT_TRUE(isVersionLine(p.out)) << p.out;
	EXPECT_EQ(p.err, "");
}

TEST(CommandLine, AnythingElseIsRefusedWithTheUsageOnStderr)
{
	struct Case {
		std::vector<const char *> args;
		const char *reason;
	};
	const Case cases[] = {
		{{"--bogus"}, "unknown option '--bogus'"},
		{{"-h"}, "unknown option '-h'"},
		{{"--"}, "unknown option '--'"},
		{{"--HELP"}, "unknown option '--HELP'"},
		{{"--help=yes"}, "no argument allowed for '--help=yes'"},
		{{"HurlbatSave.dat"}, "unexpected argument 'HurlbatSave.dat'"},
		{{"--windowed", "extra"}, "unexpected argument 'extra'"},
		{{"--version", "--bogus"}, "unknown option '--bogus'"}, // refused before anything is printed
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.reason);
		Parsed p = parse(c.args);
		EXPECT_EQ(p.code, 64);
		EXPECT_EQ(p.out, "");
		EXPECT_EQ(p.err.rfind(std::string("hurlbat: ") + c.reason + "\nUsage: hurlbat", 0), 0u) << p.err;
	}
}

TEST(CommandLine, WindowedAndFullScreenOverrideTheSavedSettingForThisRunOnly)
{
	struct Case {
		int saved;
		std::vector<const char *> args;
		int windowed;
	};
	const Case cases[] = {
		{0, {}, 1},
		{1, {}, 0},
		{-1, {}, 0},
		{1, {"--windowed"}, 1},
		{-1, {"--windowed"}, 1},
		{0, {"--fullscreen"}, 0},
		{0, {"--fullscreen", "--windowed"}, 1}, // the later one wins
		{1, {"--windowed", "--fullscreen"}, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << "saved " << c.saved << ", " << c.args.size() << " options");
		ASSERT_EQ(parse(c.args).code, -1);
		SaveData.fullScreen = c.saved;
		EXPECT_EQ(StartsWindowed(), c.windowed);
		EXPECT_EQ(SaveData.fullScreen, c.saved);
	}
}

TEST(CommandLine, TheGameItselfExitsWithTheseCodesAndKeepsTheSavedSetting)
{
	TempDir dir;
	struct Case {
		const char *args;
		int code;
	};
	for (Case c : {Case{"--version", 0}, Case{"--help", 0}, Case{"--bogus", 64}, Case{"stray", 64}}) {
		SCOPED_TRACE(c.args);
#ifdef _WIN32
		std::string exe = HURLBAT_EXE;
		std::replace(exe.begin(), exe.end(), '/', '\\');
		std::string cmd = "cd /d \"" + dir.path() + "\" && \"" + exe + "\" " + c.args + " > out.txt 2> err.txt";
#else
		std::string cmd = "cd '" + dir.path() + "' && '" HURLBAT_EXE "' " + c.args + " > out.txt 2> err.txt";
#endif
		int status = std::system(cmd.c_str());
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), c.code);
		EXPECT_NE(readFileBytes(dir.file(c.code ? "err.txt" : "out.txt")), "");
		EXPECT_EQ(readFileBytes(dir.file(c.code ? "out.txt" : "err.txt")), "");
	}
	EXPECT_EQ(readFileBytes(dir.file("out.txt")), "") << "refused before the game starts";

	// A run in full screen keeps the saved windowed setting.
	GameRun r = runGame(dir, "3 close\n", "", "--fullscreen");
	ASSERT_EQ(r.code, 0) << r.err;
	autoList<unsigned char> saved;
	for (char ch : readFileBytes(dir.file("HurlbatSave.dat")))
		saved.AddElement(static_cast<unsigned char>(ch));
	Jammer(&saved);
	EXPECT_EQ(std::string(reinterpret_cast<char *>(saved.buffer), 15), "Hurlbat\r\n0\r\n2\r\n");
}
