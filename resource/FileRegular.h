// Reading a file that must be an ordinary file on disk. A name that leads
// to a FIFO or a device (planted there, or a link to /dev/zero) would block
// the reader for ever or hand it endless bytes; such a file is refused
// without waiting on it.
#pragma once

#include "core/autoList.h"

// The whole content of path when it is a regular file; nullptr when it is
// anything else. A file that cannot be opened or read is fatal with the
// stem File, as for readBinary.
autoList<unsigned char> *readRegularFile(const char *path);
