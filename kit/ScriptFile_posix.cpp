// The script file's kind and size (kit/internal/ScriptFile.h) from stat,
// rather than from the standard library's file system, whose code would be
// loaded for this one look of a scripted start.
#include <sys/stat.h>

#include "kit/internal/ScriptFile.h"

const char *kitRegularFileSize(const char *path, unsigned long long *size)
{
	struct stat st;
	if (stat(path, &st) != 0)
		return "cannot be read";
	if (!S_ISREG(st.st_mode))
		return "not a regular file";
	*size = static_cast<unsigned long long>(st.st_size);
	return nullptr;
}
