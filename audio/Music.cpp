// Music requests: MusicPlay (called by the match) queues the steps of a
// change of piece, MusicFrame (called by EndFrame on frames where the
// sound effects did nothing) carries them out one per action, and
// UnloadMusic (called by EndProgram) releases every piece.
//
// A change of piece is a hard cut: the old piece drops to volume 0 on the
// first action and is stopped on the next; then the new one is loaded, set
// to its volume and started. Every request rests one frame after it.
#include "audio/Music.h"

#include "audio/Sound.h"
#include "audio/Volume.h"
#include "core/System.h"
#include "kit/kit.h"
#include "resource/ClusterFiles.h"
#include "save/SaveData.h"

Resource *musicTable = nullptr;
autoQueue<Request_st> *musicQueue = nullptr;
int musicWait = 0;
int currentMusic = -1;
autoList<double> *musicBaseVolume = nullptr;

namespace {

// The factor of each piece's last volume request (0.0 or 1.0), -1 before
// one: what a change of the player's level applies again.
double requestedVolume[kMusicCount] = {-1.0, -1.0, -1.0, -1.0};

double PieceVolume(int i, double request)
{
	double f = musicBaseVolume->GetElement(i) * MusicLevel() * request;
	if (!(f >= 0.0))
		f = 0.0;
	if (f > 1.0)
		f = 1.0;
	return f;
}

enum { kLoad = 0, kPlay = 1, kVolume = 2, kStop = 3, kNothing = 4 };

// Piece 1 is the match's looping piece: its opening before this sample is
// heard only on the first pass, and it turns back this long before its end.
constexpr int kLoopBackSample = 23690;
constexpr int kLoopTurnBeforeEndMs = 90;

void PrepareMusic()
{
	if (!musicQueue)
		musicQueue = new autoQueue<Request_st>(256);
	if (!musicBaseVolume)
		musicBaseVolume = new autoList<double>(kMusicCount, 0.5);
	if (!musicTable)
		musicTable = CreateResource(HURLBAT_CLUSTER_MUSIC, kMusicCount, HURLBAT_LIST_MUSIC, Music_Load, Music_Unload);
}

void Queue(int type, int index, int loop, int topPosition, double volume)
{
	musicQueue->Enqueue(Request_st{type, index, loop, topPosition, volume, 1});
}

} // namespace

void MusicPlay(int i, int loop)
{
	PrepareMusic();
	if (i == currentMusic)
		return;
	if (currentMusic != -1) {
		int j = currentMusic;
		Queue(kVolume, j, -1, -1, 0.0);
		Queue(kStop, j, -1, -1, -1.0);
		currentMusic = -1;
	}
	currentMusic = i;
	Queue(kLoad, i, -1, -1, -1.0);
	Queue(kVolume, i, -1, -1, 1.0);
	Queue(kPlay, i, loop, 1, -1.0);
}

void MusicFrame()
{
	PrepareMusic();
	int was = musicWait;
	if (musicWait > 0)
		musicWait--;
	else if (musicWait < 0)
		musicWait++;
	if (was != 0)
		return;
	Request_st r = {kNothing, -1, -1, -1, -1.0, 0};
	if (musicQueue->GetCount() > 0)
		r = musicQueue->Dequeue();
	int h = -1;
	if (r.type >= kLoad && r.type <= kStop)
		h = GetHandle(musicTable, r.index);
	switch (r.type) {
	case kLoad:
		break; // taking the handle loaded the piece
	case kPlay:
		SoundPlay(h, r.loop, r.topPosition);
		break;
	case kVolume: {
		if (r.index >= 0 && r.index < kMusicCount)
			requestedVolume[r.index] = r.volume;
		SetVolume(h, PieceVolume(r.index, r.volume));
		break;
	}
	case kStop:
		SoundStop(h);
		break;
	case kNothing:
		break;
	default:
		error2("Music", __LINE__, "MusicFrame");
	}
	musicWait = r.wait;
}

int IsMusicPlayNow()
{
	PrepareMusic();
	if (currentMusic == -1)
		return 0;
	int state = CheckSoundMem(GetHandle(musicTable, currentMusic));
	if (state != 0 && state != 1)
		error2("Music", __LINE__, "IsMusicPlayNow");
	return state;
}

int Music_Load(int i, autoList<unsigned char> *bytes)
{
	int h = LoadSound(bytes);
	if (i == 1) {
		SetLoopSamplePosSoundMem(kLoopBackSample, h);
		SetLoopStartTimePosSoundMem(GetSoundTotalTime(h) - kLoopTurnBeforeEndMs, h);
	}
	return h;
}

void Music_Unload(int, int handle) { UnloadSound(handle); }

void UnloadMusic()
{
	PrepareMusic();
	musicQueue->Clear();
	currentMusic = -1;
	musicWait = 1;
	UnloadAllHandle(musicTable);
}

void ReapplyMusicVolume()
{
	if (!musicTable)
		return;
	for (int i = 0; i < kMusicCount; i++)
		if (requestedVolume[i] >= 0.0)
			SetVolume(GetHandle(musicTable, i), PieceVolume(i, requestedVolume[i]));
}
