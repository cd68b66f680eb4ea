// Fuzz target for loading the save file: whatever bytes HurlbatSave.dat
// holds, loading must neither crash nor stop the game with a fatal report
// (a fatal report exits, which the fuzzer counts as a finding), and the
// record it gives must write and load back to itself.
//
// The fuzzer's input is the save text before scrambling, so that its
// mutations work on lines and numbers; Jammer turns each text into exactly
// one stored form and back, so every possible file content is still
// reachable (the empty input stands for the empty file).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "save/Jammer.h"
#include "save/SaveFile.h"

static autoList<unsigned char> *copyBytes(const unsigned char *data, int size)
{
	return new autoList<unsigned char>(static_cast<unsigned char *>(memClone(size, data)), size);
}

static int sameRecord(const SaveData_st &a, const SaveData_st &b)
{
	if (a.fullScreen != b.fullScreen || a.windowZoom != b.windowZoom || a.mouseVisible != b.mouseVisible)
		return 0;
	if (memcmp(a.padButton, b.padButton, sizeof a.padButton) != 0)
		return 0;
	if (a.musicVolume != b.musicVolume || a.seVolume != b.seVolume)
		return 0;
	if (strcmp(a.playerName, b.playerName) != 0)
		return 0;
	return a.atBats == b.atBats && a.hits == b.hits && a.runsAllowed == b.runsAllowed && a.innings == b.innings &&
	       a.games == b.games && a.wins == b.wins && a.losses == b.losses;
}

// Every value read lies within the range the game relies on.
static int inRange(const SaveData_st &s)
{
	if (s.fullScreen < -1 || s.fullScreen > 1 || s.mouseVisible < -1 || s.mouseVisible > 1)
		return 0;
	if (!(s.windowZoom >= 1.0 && s.windowZoom <= 10.0))
		return 0;
	for (int pad : s.padButton)
		if (pad < 0 || pad > 31)
			return 0;
	if (!(s.musicVolume >= 0.0 && s.musicVolume <= 2.0) || !(s.seVolume >= 0.0 && s.seVolume <= 2.0))
		return 0;
	if (memchr(s.playerName, 0, sizeof s.playerName) == nullptr)
		return 0;
	const int stats[7] = {s.atBats, s.hits, s.runsAllowed, s.innings, s.games, s.wins, s.losses};
	for (int v : stats)
		if (v < 0 || v > 2100000000)
			return 0;
	return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size > 1000000)
		return 0;
	autoList<unsigned char> *stored = copyBytes(data, static_cast<int>(size));
	if (stored->count > 0)
		Jammer(stored);
	ReadSaveBytes(stored);
	if (!inRange(SaveData))
		abort();

	SaveData_st loaded = SaveData;
	autoList<unsigned char> *written = MakeSaveBytes();
	if (!ReadSaveBytes(copyBytes(written->buffer, written->count)))
		abort();
	if (!sameRecord(loaded, SaveData))
		abort();
	autoList<unsigned char> *again = MakeSaveBytes();
	if (again->count != written->count || memcmp(again->buffer, written->buffer, written->count) != 0)
		abort();
	delete written;
	delete again;
	return 0;
}
