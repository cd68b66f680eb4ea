// The file-system pieces of FileSystem.h for Linux and other POSIX systems
// (the browser's file system among them).
#include "resource/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/System.h"
#include "kit/kitText.h"

const char *nativePath(const char *path)
{
	static std::string mapped;
	mapped = path;
	for (char &c : mapped)
		if (c == '\\')
			c = '/';
	return mapped.c_str();
}

bool PathExists(const char *path) { return access(path, F_OK) == 0; }

const bool kTextStreamsFoldCrLf = false;

// Written out rather than taken from the standard library's file system,
// whose code would be loaded for this one call of every start.
std::string NormalPath(const std::string &path)
{
	if (path.empty())
		return path;
	bool rooted = path[0] == '/';
	std::vector<std::string> steps;
	bool endsInFolder = false; // a separator after the last step ("a/b/", "a/.")
	size_t at = 0;
	while (at < path.size()) {
		size_t end = path.find('/', at);
		if (end == std::string::npos)
			end = path.size();
		std::string step = path.substr(at, end - at);
		at = end + 1;
		if (step.empty())
			continue; // doubled separators
		endsInFolder = true;
		if (step == ".")
			continue;
		if (step == "..") {
			if (!steps.empty() && steps.back() != "..")
				steps.pop_back();
			else if (!rooted)
				steps.push_back(step); // a relative path may climb above its start
			continue;
		}
		steps.push_back(step);
		endsInFolder = false;
	}
	if (path.back() == '/')
		endsInFolder = true;
	std::string out = rooted ? "/" : "";
	for (size_t k = 0; k < steps.size(); k++)
		out += (k ? "/" : "") + steps[k];
	// A trailing separator stays, except after "..".
	if (endsInFolder && !steps.empty() && steps.back() != "..")
		out += '/';
	return out.empty() ? "." : out;
}

std::string ExecutableFolder()
{
	char path[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
	if (n <= 0)
		return "";
	path[n] = '\0';
	std::string folder(path);
	size_t slash = folder.rfind('/');
	if (slash == std::string::npos)
		return "";
	return folder.substr(0, slash > 0 ? slash : 1);
}

// $XDG_<kind>_HOME/hurlbat, else ~/<fallback>/hurlbat. A relative XDG
// folder is invalid and ignored, as the XDG rules say.
static std::string userFolder(const char *variable, const char *fallback)
{
	const char *chosen = getenv(variable);
	if (chosen && chosen[0] == '/')
		return std::string(chosen) + "/hurlbat";
	const char *home = getenv("HOME");
	if (!home || home[0] != '/') {
		const struct passwd *user = getpwuid(getuid());
		home = user ? user->pw_dir : nullptr;
	}
	if (!home || home[0] != '/')
		return "";
	return std::string(home) + "/" + fallback + "/hurlbat";
}

std::string UserDataFolder() { return userFolder("XDG_DATA_HOME", ".local/share"); }
const char *NoUserDataFolderReason() { return "neither XDG_DATA_HOME nor HOME is set"; }
std::string UserStateFolder() { return userFolder("XDG_STATE_HOME", ".local/state"); }

int MakePrivateFolder(const std::string &path)
{
	struct stat st;
	if (stat(path.c_str(), &st) == 0) {
		if (S_ISDIR(st.st_mode))
			return 0;
		errno = ENOTDIR;
		return -1;
	}
	size_t slash = path.rfind('/');
	if (slash != std::string::npos && slash > 0 && MakePrivateFolder(path.substr(0, slash)) != 0)
		return -1;
	if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
		return -1;
	return 0;
}

FILE *CreateNewFile(const std::string &path)
{
	// Whatever cannot be removed (a folder, a read-only place) makes the
	// creation below fail with the reason that matters.
	unlink(path.c_str());
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
	if (fd < 0)
		return nullptr;
	FILE *fp = fdopen(fd, "wb");
	if (!fp) {
		int e = errno;
		close(fd);
		errno = e;
	}
	return fp;
}

int FlushToDisk(FILE *fp)
{
	if (fflush(fp) != 0)
		return -1;
	return fsync(fileno(fp));
}

int ReplaceFile(const std::string &from, const std::string &to)
{
	if (rename(from.c_str(), to.c_str()) != 0)
		return -1;
	// The file is already whole under one name or the other, so a folder
	// that cannot be flushed loses nothing.
	size_t slash = to.rfind('/');
	std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash);
	int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd >= 0) {
		fsync(fd);
		close(fd);
	}
	return 0;
}

long long FileWrittenTime(const std::string &path)
{
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return -1;
	return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// A fixed name in a shared temporary folder could be planted as a link by
// another user, so the log lives in the player's own state folder (or, for
// a user without a home, the working folder).
const char *ErrorLogPath()
{
	static std::string path;
	if (!path.empty())
		return path.c_str();
	path = UserStateFolder();
	if (path.empty())
		path.push_back('.');
	MakePrivateFolder(path); // a failure shows when the log is opened
	path.append("/Vornel_Log.txt");
	return path.c_str();
}

// The file is opened without blocking (a FIFO with no writer would
// otherwise stop the open itself), and its kind is taken from the open
// descriptor, so nothing can be swapped in between the test and the read.
autoList<unsigned char> *readRegularFile(const char *path)
{
	if (!path)
		error2("File", __LINE__, "readRegularFile");
	int fd = open(nativePath(path), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0) {
		printfDx("Can not open '%s' as '%s' mode.\n", path, "rb");
		error2("File", __LINE__, "fileOpen");
	}
	struct stat info;
	if (fstat(fd, &info) != 0)
		error2("File", __LINE__, "getFileSize");
	if (!S_ISREG(info.st_mode)) {
		close(fd);
		return nullptr;
	}
	if (info.st_size < 0 || info.st_size > kSizeLimit)
		error2("File", __LINE__, "getFileSize");
	int size = static_cast<int>(info.st_size);
	unsigned char *buffer = static_cast<unsigned char *>(memAlloc(size));
	for (int done = 0; done < size;) {
		ssize_t got = read(fd, buffer + done, static_cast<size_t>(size - done));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			error2("File", __LINE__, "fileRead");
		done += static_cast<int>(got);
	}
	close(fd);
	return new autoList<unsigned char>(buffer, size);
}
