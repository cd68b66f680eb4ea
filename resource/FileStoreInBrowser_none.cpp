// Outside the browser a closed file is already on disk: nothing more to
// store anywhere (resource/FileSystem.h's fileStoreInBrowser).
#include "resource/FileSystem.h"

int fileStoreInBrowser(const char *) { return 0; }
