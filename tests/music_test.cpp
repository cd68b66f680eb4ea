// Music requests: the change of piece spread over frames, the play state
// the match waits on, volumes, the loop of piece 1, and the release.
#include <vector>

#include "core/Engine.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "support/GameSounds.h"

namespace {

using Music = GameSounds;

// Asks for piece i and runs MusicFrame until its play request has been
// carried out (the fifth call with nothing else queued) and its rest is
// over.
int startPiece(int i, int loop)
{
	MusicPlay(i, loop);
	for (int k = 0; k < 6; k++)
		MusicFrame();
	return musicTable->handles[i];
}

} // namespace

TEST_F(Music, SwitchActsOnEveryOtherCall)
{
	int one = startPiece(1, 1);
	ASSERT_EQ(CheckSoundMem(one), 1);
	MusicPlay(2, 0);
	EXPECT_EQ(currentMusic, 2);
	EXPECT_EQ(musicQueue->GetCount(), 5);
	// After each call: piece 1's volume and play state, whether piece 2 is
	// loaded, its volume and its play state.
	struct After {
		int oneVolume, onePlays, twoLoaded, twoVolume, twoPlays;
	} want[] = {
		{0, 1, 0, -1, 0},     {0, 1, 0, -1, 0},     {0, 0, 0, -1, 0},    {0, 0, 0, -1, 0},
		{0, 0, 1, 255, 0},    {0, 0, 1, 255, 0},    {0, 0, 1, 128, 0},   {0, 0, 1, 128, 0},
		{0, 0, 1, 128, 1},    {0, 0, 1, 128, 1},
	};
	for (int call = 1; call <= 10; call++) {
		MusicFrame();
		const After &w = want[call - 1];
		int two = musicTable->handles[2];
		EXPECT_EQ(kitSoundVolume(one), w.oneVolume) << "call " << call;
		EXPECT_EQ(CheckSoundMem(one), w.onePlays) << "call " << call;
		EXPECT_EQ(two != -1, w.twoLoaded == 1) << "call " << call;
		if (two != -1) {
			EXPECT_EQ(kitSoundVolume(two), w.twoVolume) << "call " << call;
			EXPECT_EQ(CheckSoundMem(two), w.twoPlays) << "call " << call;
		}
	}
	EXPECT_EQ(musicWait, 0) << "the empty request leaves no rest";
}

// In the frame engine, a frame in which the sound effects act gives the
// music no turn; the next frame does.
TEST_F(Music, StepRunsOnlyOnFramesTheSoundEffectsLeaveFree)
{
	kitScriptLines("100 close\n");
	ASSERT_EQ(DxLib_Init(), 0);
	SEPlay(0);
	MusicPlay(0, 0);
	std::vector<int> effectActed, musicLeft;
	for (int k = 0; k < 7; k++) {
		EndFrame();
		effectActed.push_back(seWait); // 1 only after a frame it acted in
		musicLeft.push_back(musicQueue->GetCount());
	}
	EXPECT_EQ(effectActed, (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));
	EXPECT_EQ(musicLeft, (std::vector<int>{3, 2, 2, 2, 1, 1, 0}));
	EXPECT_EQ(IsMusicPlayNow(), 1);
	DxLib_End();
}

TEST_F(Music, PlayStateFollowsThePlayRequestAndTheEndOfThePiece)
{
	EXPECT_EQ(IsMusicPlayNow(), 0);
	MusicPlay(0, 0);
	std::vector<int> playing;
	for (int k = 0; k < 14; k++) {
		frame();
		playing.push_back(IsMusicPlayNow());
	}
	// Started in the fifth frame, its 0.1 s is the sound of frames 5 to 10,
	// and it has ended once the tenth has been mixed.
	EXPECT_EQ(playing, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
	MusicPlay(0, 0); // the current piece, ended: not started again
	EXPECT_EQ(musicQueue->GetCount(), 0);
	frame();
	EXPECT_EQ(IsMusicPlayNow(), 0);
}

TEST_F(Music, VolumeFollowsTheSettings)
{
	SaveData.musicVolume = 0.0;
	EXPECT_EQ(kitSoundVolume(startPiece(0, 1)), 0);
	SaveData.musicVolume = 2.0;
	MusicPlay(3, 1);
	for (int k = 0; k < 9; k++)
		MusicFrame();
	EXPECT_EQ(kitSoundVolume(musicTable->handles[3]), 255);
	EXPECT_EQ(IsMusicPlayNow(), 1);
}

TEST_F(Music, LoopedPieceOneReturnsToItsLoopSampleOnEveryPass)
{
	startCapture();
	SaveData.musicVolume = 2.0; // full volume: the samples come out as they are
	MusicPlay(1, 1);
	const int frames = 290;
	for (int k = 0; k < frames; k++)
		frame();
	EXPECT_EQ(IsMusicPlayNow(), 1);
	std::vector<int16_t> out = capture();
	ASSERT_EQ(out.size(), 2u * 735 * frames);
	// The piece starts with the fifth frame; it turns back 90 ms (3,969
	// samples) before its end to sample 23,690, pass after pass.
	const size_t start = 4 * 735;
	const int turn = kLoopPieceFrames - 3969;
	const int region = turn - 23690;
	for (size_t t = 0; t < start; t++)
		ASSERT_EQ(out[2 * t], 0);
	for (size_t t = 0; start + t < out.size() / 2; t++) {
		int want = t < static_cast<size_t>(turn) ? static_cast<int>(t) : 23690 + static_cast<int>(t - turn) % region;
		ASSERT_EQ(countingFrame(out, start + t), want) << "frame " << t << " of the piece";
	}
}

TEST_F(Music, UnloadReleasesEveryPiece)
{
	int zero = startPiece(0, 1);
	int one = startPiece(1, 1);
	MusicPlay(2, 1);
	UnloadMusic();
	EXPECT_EQ(CheckSoundMem(zero), -1);
	EXPECT_EQ(CheckSoundMem(one), -1);
	EXPECT_EQ(musicQueue->GetCount(), 0);
	EXPECT_EQ(currentMusic, -1);
	EXPECT_EQ(musicWait, 1);
	for (int i = 0; i < kMusicCount; i++)
		EXPECT_EQ(musicTable->handles[i], -1);
	EXPECT_EQ(IsMusicPlayNow(), 0);
}

TEST_F(Music, BadRequestsAreFatal)
{
	EXPECT_FATAL((MusicFrame(), musicQueue->Enqueue(Request_st{7, 0, -1, -1, -1.0, 1}), MusicFrame()), "Music",
		     "MusicFrame");
	EXPECT_FATAL((MusicPlay(4, 0), MusicFrame()), "Resource", "GetHandle");
	// A piece whose handle the kit no longer knows.
	EXPECT_FATAL((startPiece(0, 1), DeleteSoundMem(musicTable->handles[0], 0), IsMusicPlayNow()), "Music",
		     "IsMusicPlayNow");
}
