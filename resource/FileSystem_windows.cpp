// The file-system pieces of FileSystem.h for Windows. The player's folders
// are under %LOCALAPPDATA% (Hurlbat\data and Hurlbat\state); folders there
// are the player's own already, so no extra rights are set.
#include "resource/FileSystem.h"

#include <windows.h>
#undef ReplaceFile // a Windows macro of the same name

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <io.h>
#include <sys/stat.h>

#include "core/System.h"
#include "kit/kitText.h"

// Windows takes game paths as they are written.
const char *nativePath(const char *path) { return path; }

bool PathExists(const char *path) { return _access(path, 0) == 0; }

const bool kTextStreamsFoldCrLf = true;

std::string NormalPath(const std::string &path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string ExecutableFolder()
{
	char path[MAX_PATH];
	DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
	if (n == 0 || n >= sizeof path)
		return "";
	std::string folder(path, n);
	size_t slash = folder.find_last_of("\\/");
	if (slash == std::string::npos)
		return "";
	return folder.substr(0, slash);
}

static std::string userFolder(const char *kind)
{
	const char *base = getenv("LOCALAPPDATA");
	if (!base || !base[0])
		return "";
	return std::string(base) + "\\Hurlbat\\" + kind;
}

std::string UserDataFolder() { return userFolder("data"); }
const char *NoUserDataFolderReason() { return "LOCALAPPDATA is not set"; }
std::string UserStateFolder() { return userFolder("state"); }

int MakePrivateFolder(const std::string &path)
{
	DWORD kind = GetFileAttributesA(path.c_str());
	if (kind != INVALID_FILE_ATTRIBUTES) {
		if (kind & FILE_ATTRIBUTE_DIRECTORY)
			return 0;
		errno = ENOTDIR;
		return -1;
	}
	size_t slash = path.find_last_of("\\/");
	if (slash != std::string::npos && slash > 0 && path[slash - 1] != ':' &&
	    MakePrivateFolder(path.substr(0, slash)) != 0)
		return -1;
	if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
		errno = EACCES;
		return -1;
	}
	return 0;
}

FILE *CreateNewFile(const std::string &path)
{
	DeleteFileA(path.c_str());
	// CREATE_NEW fails when anything appeared at path in the meantime.
	HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (h == INVALID_HANDLE_VALUE) {
		errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
		return nullptr;
	}
	int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
	if (fd < 0) {
		CloseHandle(h);
		return nullptr;
	}
	FILE *fp = _fdopen(fd, "wb");
	if (!fp)
		_close(fd);
	return fp;
}

int FlushToDisk(FILE *fp)
{
	if (fflush(fp) != 0)
		return -1;
	return _commit(_fileno(fp));
}

int ReplaceFile(const std::string &from, const std::string &to)
{
	if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
		errno = EACCES;
		return -1;
	}
	return 0;
}

long long FileWrittenTime(const std::string &path)
{
	WIN32_FILE_ATTRIBUTE_DATA data;
	if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
		// Callers tell "no file yet" from a file they cannot look at.
		DWORD why = GetLastError();
		errno = why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
		return -1;
	}
	// 100-nanosecond ticks since 1601 to nanoseconds since 1970.
	unsigned long long ticks =
		(static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
	return static_cast<long long>(ticks - 116444736000000000ULL) * 100;
}

// The game's log, where the game has always kept it on Windows.
const char *ErrorLogPath() { return "C:\\tmp\\Vornel_Log.txt"; }

// The file's kind is taken from the open handle: a folder, or a device
// name such as CON or NUL, is not a file on disk and is refused without
// reading it.
autoList<unsigned char> *readRegularFile(const char *path)
{
	if (!path)
		error2("File", __LINE__, "readRegularFile");
	// Backup semantics let a folder open too, so that it is refused like
	// any other file that is not an ordinary one.
	HANDLE h = CreateFileA(nativePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
	                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
	if (h == INVALID_HANDLE_VALUE) {
		printfDx("Can not open '%s' as '%s' mode.\n", path, "rb");
		error2("File", __LINE__, "fileOpen");
	}
	BY_HANDLE_FILE_INFORMATION info;
	if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
	    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
		CloseHandle(h);
		return nullptr;
	}
	unsigned long long bytes = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
	if (bytes > static_cast<unsigned long long>(kSizeLimit))
		error2("File", __LINE__, "getFileSize");
	int size = static_cast<int>(bytes);
	unsigned char *buffer = static_cast<unsigned char *>(memAlloc(size));
	for (int done = 0; done < size;) {
		DWORD got = 0;
		if (!ReadFile(h, buffer + done, static_cast<DWORD>(size - done), &got, nullptr) || got == 0)
			error2("File", __LINE__, "fileRead");
		done += static_cast<int>(got);
	}
	CloseHandle(h);
	return new autoList<unsigned char>(buffer, size);
}
