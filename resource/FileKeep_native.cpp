// On a desktop a closed file is already on disk: nothing more to do.
#include "resource/File.h"

void fileKeep(const char *) {}
