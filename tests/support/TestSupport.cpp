#include "support/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "kit/kit.h"
#include "kit/kitTest.h"
#include "resource/ClusterFiles.h"
#ifdef _WIN32
// The kit's own conversion (there is no iconv on Windows).
bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize);
#else
#include <dlfcn.h>
#include <iconv.h>
#include <link.h>
#endif

std::string fatalPattern(const char *source, const char *function)
{
	std::string text = std::string(source) + " (LINE) " + function;
	std::string out;
	for (size_t i = 0; i < text.size(); i++) {
		if (text.compare(i, 6, "(LINE)") == 0) {
			out += "\\([0-9]+\\)";
			i += 5;
			continue;
		}
		char c = text[i];
		if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
			out += '\\';
		out += c;
	}
	return "error2: " + out;
}

#ifdef _WIN32
// Death tests there start the test binary again rather than forking, and
// the new process repeats the test's steps up to the statement. So that it
// finds its parent's folders, they are named after the parent process
// (passed on in the environment) and their order, and the child takes over
// the folder its parent made.
TempDir::TempDir()
{
	static int made = 0;
	if (!getenv("HURLBAT_TEST_PARENT"))
		setenv("HURLBAT_TEST_PARENT", (std::to_string(getpid()) + "-" + std::to_string(std::random_device{}())).c_str(), 1);
	std::string name = std::string("hurlbat-test-") + getenv("HURLBAT_TEST_PARENT") + "-" + std::to_string(made++);
	// (With forward slashes, which Windows takes too, so that the tests'
	// expected texts and patterns read the same as elsewhere.)
	path_ = (std::filesystem::temp_directory_path() / name).generic_string();
	std::error_code ec;
	bool madeHere = std::filesystem::create_directory(path_, ec);
	if (ec)
		abort();
	owner_ = madeHere ? getpid() : -1;
}
#else
TempDir::TempDir()
{
	std::string tmpl = (std::filesystem::temp_directory_path() / "hurlbat-test-XXXXXX").string();
	if (!mkdtemp(tmpl.data()))
		abort();
	path_ = tmpl;
	owner_ = getpid();
}
#endif

TempDir::~TempDir()
{
	// A death test's child ends through exit(), which runs destructors of
	// global objects: only the process that made the folder removes it.
	if (getpid() != owner_)
		return;
	std::error_code ec;
	std::filesystem::remove_all(path_, ec);
}

std::string readFileBytes(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

void writeFileBytes(const std::string &path, const std::string &bytes)
{
	std::ofstream out(path, std::ios::binary);
	out << bytes;
}

#ifdef _WIN32
// GoogleTest's own expressions know only the simple kind on Windows (no
// brackets, groups or alternatives), so the standard library's read the
// tests' patterns there.
namespace {
class StderrRegex_st : public ::testing::MatcherInterface<const std::string &> {
      public:
	explicit StderrRegex_st(const std::string &pattern) : pattern_(pattern), re_(pattern) {}
	bool MatchAndExplain(const std::string &text, ::testing::MatchResultListener *) const override
	{
		return std::regex_search(text, re_);
	}
	void DescribeTo(std::ostream *os) const override { *os << "contains regular expression \"" << pattern_ << "\""; }

      private:
	std::string pattern_;
	std::regex re_;
};
} // namespace

::testing::Matcher<const std::string &> stderrHas(const std::string &pattern)
{
	return ::testing::MakeMatcher(new StderrRegex_st(pattern));
}
#else
::testing::Matcher<const std::string &> stderrHas(const std::string &pattern)
{
	return ::testing::ContainsRegex(pattern);
}
#endif

void linkGameClusters(const TempDir &dir)
{
	// Every cluster the build packs, the English pictures too.
	for (const char *cluster : {HURLBAT_CLUSTER_PICTURES, HURLBAT_CLUSTER_SOUND_EFFECTS, HURLBAT_CLUSTER_MUSIC,
	                            HURLBAT_CLUSTER_PICTURES_EN}) {
		std::string from = std::string(HURLBAT_RUN_DIR) + "/" + cluster;
		// A test that took one cluster away links the rest again.
		if (std::filesystem::exists(std::filesystem::symlink_status(dir.file(cluster))))
			continue;
#ifdef _WIN32
		// Links need a privilege on Windows; copies do as well here.
		std::filesystem::copy_file(from, dir.file(cluster), std::filesystem::copy_options::overwrite_existing);
#else
		std::filesystem::create_symlink(from, dir.file(cluster));
#endif
	}
}

GameRun runGame(const TempDir &dir, const std::string &script, const std::string &env, const std::string &args)
{
	if (!std::filesystem::exists(dir.file("Hurlbat.grp")))
		linkGameClusters(dir);
	return runGameIn(dir, script, env, args);
}

GameRun runGameIn(const TempDir &dir, const std::string &script, const std::string &env, const std::string &args,
                  const std::string &exe)
{
	writeFileBytes(dir.file("run.script"), script);
#ifdef _WIN32
	// cmd.exe: each NAME=value of env (and -u NAME) becomes a set command.
	std::string sets;
	std::istringstream words(env);
	for (std::string word; words >> word;) {
		if (word == "-u" && words >> word)
			word += "=";
		sets += "set \"" + word + "\" && ";
	}
	std::string native = exe;
	for (char &c : native)
		if (c == '/')
			c = '\\';
	std::string cmd = "cd /d \"" + dir.path() + "\" && set \"XDG_STATE_HOME=" + dir.path() +
	                  "\" && set \"XDG_DATA_HOME=" + dir.path() + "/data\" && set \"HURLBAT_SCRIPT=run.script\" && " +
	                  sets + "\"" + native + "\" " + args + " 2> stderr.txt > NUL";
#else
	std::string cmd = "cd '" + dir.path() + "' && env XDG_STATE_HOME='" + dir.path() + "' XDG_DATA_HOME='" +
	                  dir.path() + "/data' HURLBAT_SCRIPT=run.script env " + env + " '" + exe + "' " + args +
	                  " 2> stderr.txt > /dev/null";
#endif
	int status = std::system(cmd.c_str());
	GameRun r;
	r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	r.err = readFileBytes(dir.file("stderr.txt"));
	return r;
}

std::string sjis(const std::string &utf8)
{
#ifdef _WIN32
	std::string out(utf8.size() * 2 + 4, '\0');
	if (!kitUtf8ToCp932(utf8.c_str(), out.data(), out.size()))
		abort();
	out.resize(strlen(out.c_str()));
	return out;
#else
	iconv_t cd = iconv_open("CP932", "UTF-8");
	if (cd == reinterpret_cast<iconv_t>(-1))
		abort();
	std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
	char *from = in.data(), *to = out.data();
	size_t left = in.size(), room = out.size();
	if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1))
		abort();
	iconv_close(cd);
	out.resize(out.size() - room);
	return out;
#endif
}

static std::vector<std::string> splitCalls(const std::string &text, const std::vector<std::string> &names)
{
	std::vector<std::string> lines;
	size_t at = 0;
	while (at < text.size()) {
		size_t end = text.find('\n', at);
		std::string line = text.substr(at, end - at);
		at = end == std::string::npos ? text.size() : end + 1;
		bool wanted = names.empty();
		for (const std::string &name : names)
			wanted = wanted || line.compare(0, name.size() + 1, name + "(") == 0;
		if (wanted)
			lines.push_back(line);
	}
	return lines;
}

std::vector<std::string> recordedCalls(const std::vector<std::string> &names)
{
	return splitCalls(kitTracedCalls(), names);
}

static std::string recordingPath;

void recordCallsUntilExit(const std::string &path)
{
	recordingPath = path;
	kitTraceCalls(1);
	atexit([] { writeFileBytes(recordingPath, kitTracedCalls()); });
}

std::vector<std::string> recordedCallsIn(const std::string &path, const std::vector<std::string> &names)
{
	return splitCalls(readFileBytes(path), names);
}


void keepLibrariesMapped()
{
#ifndef _WIN32
	dl_iterate_phdr(
		[](dl_phdr_info *info, size_t, void *) {
			if (info->dlpi_name && info->dlpi_name[0])
				dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
			return 0;
		},
		nullptr);
#endif
}

namespace {
// Every test process writes its error log, and any save that goes to the
// player's data folder, into its own temporary folder.
class LogFolderEnvironment : public ::testing::Environment {
      public:
	void SetUp() override
	{
		setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
		setenv("XDG_DATA_HOME", (dir.path() + "/data").c_str(), 1);
		// (The player's data folder on Windows.)
		setenv("LOCALAPPDATA", (dir.path() + "/appdata").c_str(), 1);
		// The drivers the test settings ask for (the test properties pass
		// only their first variable through), so that a test that opens a
		// window without the headless mode still needs no display.
		setenv("SDL_VIDEODRIVER", "dummy", 0);
		setenv("SDL_AUDIODRIVER", "dummy", 0);
	}
	// Tests that start the kit in this process leave it running; ending it
	// here releases its fonts and textures, so the leak checker sees only
	// what the game itself lost.
	void TearDown() override
	{
		keepLibrariesMapped();
		DxLib_End();
	}

	TempDir dir;
};
[[maybe_unused]] ::testing::Environment *const logFolder =
	::testing::AddGlobalTestEnvironment(new LogFolderEnvironment);
} // namespace
