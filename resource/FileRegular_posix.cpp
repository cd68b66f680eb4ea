// readRegularFile on POSIX systems. The file is opened without blocking (a
// FIFO with no writer would otherwise stop the open itself), and its kind
// is taken from the open descriptor, so nothing can be swapped in between
// the test and the read.
#include "resource/FileRegular.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/System.h"
#include "kit/kitText.h"
#include "resource/File.h"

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
