// Music requests. The game plays one piece at a time: MusicPlay turns a
// wish into a few requests, and EndFrame's MusicFrame carries out one of
// them per action and then rests, so silencing the old piece, stopping it,
// loading the new one, setting its volume and starting it take a frame
// each, with rests between.
#pragma once

#include "core/autoQueue.h"
#include "resource/Resource.h"

constexpr int kMusicCount = 4; // pieces 0..3

struct Request_st {
	int type;        // 0 load, 1 play, 2 set volume, 3 stop, 4 nothing
	int index;       // the piece (-1 in the empty request)
	int loop;        // play: nonzero loops; else -1
	int topPosition; // play: nonzero starts from the beginning; else -1
	double volume;   // set volume: 0.0 or 1.0; else -1.0
	int wait;        // frames to rest after it is carried out
};

// The state of the music step; the table and lists are made on first use.
extern Resource *musicTable;
extern autoQueue<Request_st> *musicQueue;
extern int musicWait;
extern int currentMusic; // the piece last asked for, or -1
extern autoList<double> *musicBaseVolume;

// Asks for piece i, looping when loop is nonzero. Asking for the current
// piece does nothing, even when it has finished playing.
void MusicPlay(int i, int loop);
// 1 while the current piece sounds, else 0.
int IsMusicPlayNow();
// The frame's music step; EndFrame runs it when SEFrame did nothing.
void MusicFrame();
// Loader and unloader of the music table.
int Music_Load(int i, autoList<unsigned char> *bytes);
void Music_Unload(int i, int handle);
// At program end, after the pictures and before the sound effects.
void UnloadMusic();
// Sets every piece that has been given a volume to it again, at the
// player's level now (after a volume key).
void ReapplyMusicVolume();
