// In the browser the working folder lives in memory and is mirrored in the
// browser's storage (IndexedDB). A file the game has just written is stored
// there at once, in one request, so that closing the page right after it
// keeps it. The page (web/pre.js) does the storing; without a page (the
// headless build under Node) files are on disk already.
#include <emscripten.h>

#include "resource/File.h"

void fileKeep(const char *path)
{
	EM_ASM({ if (Module.hurlbatKeepFile) Module.hurlbatKeepFile(UTF8ToString($0)); }, path);
}
