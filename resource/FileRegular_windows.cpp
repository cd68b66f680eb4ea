// readRegularFile on Windows. The file's kind is taken from the open
// handle: a folder, or a device name such as CON or NUL, is not a file on
// disk and is refused without reading it.
#include "resource/FileRegular.h"

#include <windows.h>

#include "core/System.h"
#include "kit/kitText.h"
#include "resource/File.h"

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
