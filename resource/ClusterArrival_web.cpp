// The page starts the game with an early copy of each cluster file: its
// table and the entries the title shows, zeros elsewhere. The whole files
// follow while the player looks at the title and replace the early copies
// as they arrive (web/game-side.js). An entry the early copy lacks is read
// only once its file is whole: until then the game waits here, with the
// page's line saying how far the file has come. A file the page cannot
// fetch is the same report as a cluster file missing from the folder.
// Without a page (the headless build under Node) the files are on disk.
#include <emscripten.h>

#include "resource/FileSystem.h"
#include "resource/Locations.h"

namespace {

// The hook hurlbatClusterWanted's answers (web/hooks.js).
enum Wanted { kThere = 0, kComing = 1, kLost = 2 };

EM_JS(int, entryWanted, (const char *path, int n), {
	var wanted = hurlbatHook('hurlbatClusterWanted');
	return wanted ? wanted(UTF8ToString(path), n) : 0;
});

EM_ASYNC_JS(int, entryArrival, (), { return await hurlbatHook('hurlbatClusterArrival')(); });

} // namespace

void fileAwaitClusterEntry(const char *path, int n)
{
	int wanted = entryWanted(path, n);
	if (wanted == kComing)
		wanted = entryArrival();
	if (wanted != kThere)
		ReportMissingGameData();
}
