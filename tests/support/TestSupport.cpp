#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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

TempDir::TempDir()
{
	std::string tmpl = (std::filesystem::temp_directory_path() / "hurlbat-test-XXXXXX").string();
	if (!mkdtemp(tmpl.data()))
		abort();
	path_ = tmpl;
	owner_ = getpid();
}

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

void linkGameClusters(const TempDir &dir)
{
	for (const char *cluster : {"Hurlbat.grp", "Hurlbat.se", "Hurlbat.mus"}) {
		std::string from = std::string(HURLBAT_RUN_DIR) + "/" + cluster;
#ifdef _WIN32
		// Links need a privilege on Windows; copies do as well here.
		std::filesystem::copy_file(from, dir.file(cluster));
#else
		std::filesystem::create_symlink(from, dir.file(cluster));
#endif
	}
}

GameRun runGame(const TempDir &dir, const std::string &script, const std::string &env)
{
	writeFileBytes(dir.file("run.script"), script);
	linkGameClusters(dir);
#ifdef _WIN32
	// cmd.exe: each NAME=value of env (and -u NAME) becomes a set command.
	std::string sets;
	std::istringstream words(env);
	for (std::string word; words >> word;) {
		if (word == "-u" && words >> word)
			word += "=";
		sets += "set \"" + word + "\" && ";
	}
	std::string exe = HURLBAT_EXE;
	for (char &c : exe)
		if (c == '/')
			c = '\\';
	std::string cmd = "cd /d \"" + dir.path() + "\" && " + sets + "set \"XDG_STATE_HOME=" + dir.path() +
	                  "\" && set \"HURLBAT_SCRIPT=run.script\" && \"" + exe + "\" 2> stderr.txt > NUL";
#else
	std::string cmd = "cd '" + dir.path() + "' && env " + env + " XDG_STATE_HOME='" + dir.path() +
	                  "' HURLBAT_SCRIPT=run.script '" HURLBAT_EXE "' 2> stderr.txt > /dev/null";
#endif
	int status = std::system(cmd.c_str());
	GameRun r;
	r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	r.err = readFileBytes(dir.file("stderr.txt"));
	return r;
}

namespace {
// Every test process writes its error log into its own temporary folder.
class LogFolderEnvironment : public ::testing::Environment {
      public:
	void SetUp() override { setenv("XDG_STATE_HOME", dir.path().c_str(), 1); }
	TempDir dir;
};
[[maybe_unused]] ::testing::Environment *const logFolder =
	::testing::AddGlobalTestEnvironment(new LogFolderEnvironment);
} // namespace
