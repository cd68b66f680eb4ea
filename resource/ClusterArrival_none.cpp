// Outside the browser every cluster file is on disk whole: nothing to wait
// for (resource/FileSystem.h's fileAwaitClusterEntry).
#include "resource/FileSystem.h"

void fileAwaitClusterEntry(const char *, int) {}
