// In the browser the working folder lives in memory and is mirrored in the
// browser's storage (IndexedDB). A file the game has just written is stored
// there at once, in one request (web/pre.js, Module.hurlbatKeepFile), and
// the game waits for the storage's answer, so that a write the browser
// refuses (its storage full, or off) is a failed write for the game too.
// While the page is closing there is no waiting: the page would be gone
// before the answer, so the files written then go in one transaction,
// which the storage keeps whole or not at all. Without a page (the
// headless build under Node) files are on disk already.
#include <emscripten.h>

#include <cerrno>

#include "resource/FileSystem.h"

namespace {

// Module.hurlbatKeepFile's answers (web/pre.js).
enum KeepAnswer { kKept = 0, kPending = 1, kFull = 2, kRefused = 3, kNotKept = 4 };

EM_JS(int, keepStart, (const char *path), {
	if (typeof Module.hurlbatKeepFile !== 'function')
		return 0;
	return Module.hurlbatKeepFile(UTF8ToString(path));
});

EM_ASYNC_JS(int, keepAnswer, (), { return await Module.hurlbatKeepAnswer(); });

} // namespace

int fileKeep(const char *path)
{
	int answer = keepStart(path);
	if (answer == kPending)
		answer = keepAnswer();
	switch (answer) {
	case kKept:
		return 0;
	case kFull:
		errno = ENOSPC;
		break;
	case kNotKept: // a folder the browser's storage does not mirror
		errno = ENOTSUP;
		break;
	default:
		errno = EIO;
		break;
	}
	return -1;
}
