// Sound effects and their echo. The match asks for an effect with SEPlay;
// EndFrame's SEFrame starts at most one per call and then rests a frame.
// Each effect is held as 128 kit handles (the loaded sound and 127 copies)
// used in turn, so a new start never cuts off the ones still sounding.
// An effect can also be given 8 echo copies at falling volumes, played one
// at a time by echo requests (EchoPlay).
#pragma once

#include "core/autoList.h"
#include "core/autoQueue.h"
#include "resource/Resource.h"

constexpr int kSECount = 4;       // sound effects 0..3
constexpr int kSECopies = 128;    // handles per effect: the sound and its copies
constexpr int kEchoCopies = 8;    // echo copies per effect

// The state of the players, global like the rest of the frame step's.
// The tables and queues are made on first use.
extern Resource *seTable;
extern int seCopies[kSECount][kSECopies];
extern int seNextCopy[kSECount];
extern autoList<int> *seFresh;
extern autoList<double> *seBaseVolume;
extern autoQueue<int> *seQueue;
extern int seWait;
extern int echoCopies[kSECount][kEchoCopies];
extern int echoLoaded[kSECount];
extern autoQueue<int> *echoIndexQueue;
extern autoQueue<int> *echoCopyQueue;
extern int echoWait;

// Asks for sound effect i; dropped while two requests for it are held.
void SEPlay(int i);
// The frame's sound-effect step: 1 when it acted, else 0.
int SEFrame();
// Loader and unloader of the sound-effect table.
int SE_Load(int i, autoList<unsigned char> *bytes);
void SE_Unload(int i, int handle);

// Asks for an echo action on effect i: copy -1 makes its echo copies, 0..7
// plays that copy (0 loudest). The game itself makes no echo requests.
void EchoPlay(int i, int copy);
// Makes the echo copies of effect i: 1 if made now, 0 if they existed.
int EchoLoad(int i);
int EchoFrame();
void UnloadEcho(int i);
// At program end, after the music: clears the requests and releases the
// echo copies and every loaded effect.
void UnloadSE();
// Sets every loaded effect's copies (and echo copies) to the player's
// level now (after a volume key).
void ReapplyEffectVolumes();
