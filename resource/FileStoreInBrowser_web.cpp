// In the browser the working folder lives in memory and is mirrored in the
// browser's storage (IndexedDB). A file the game has just written is stored
// there at once, in one request (web/game-side.js, the hook hurlbatStoreFile), and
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

// The hook hurlbatStoreFile's answers (web/hooks.js).
enum KeepAnswer { kKept = 0, kPending = 1, kFull = 2, kRefused = 3, kNotKept = 4 };

EM_JS(int, keepStart, (const char *path), {
	var store = hurlbatHook('hurlbatStoreFile');
	return store ? store(UTF8ToString(path)) : 0;
});

EM_ASYNC_JS(int, keepAnswer, (), { return await hurlbatHook('hurlbatStoreAnswer')(); });

} // namespace

int fileStoreInBrowser(const char *path)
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
