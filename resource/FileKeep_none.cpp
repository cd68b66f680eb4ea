// On a desktop a closed file is already on disk: nothing more to do.
#include "resource/FileSystem.h"

int fileKeep(const char *) { return 0; }
