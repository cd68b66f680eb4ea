// The script file's kind and size (kit/internal/ScriptFile.h) on Windows,
// from the standard library's file system: its sizes are 64-bit there.
#include <filesystem>

#include "kit/internal/ScriptFile.h"

const char *kitRegularFileSize(const char *path, unsigned long long *size)
{
	std::error_code error;
	std::filesystem::file_status status = std::filesystem::status(path, error);
	if (error)
		return "cannot be read";
	if (!std::filesystem::is_regular_file(status))
		return "not a regular file";
	*size = std::filesystem::file_size(path, error);
	if (error)
		return "cannot be read";
	return nullptr;
}
