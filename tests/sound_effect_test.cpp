// Sound effects: the request queue, the 128 rotating handles, the volume
// pass on first use, one action per two frames, and the echo copies.
#include <vector>

#include "kit/kitSound.h"
#include "support/GameSounds.h"

namespace {

// The results of n calls of SEFrame.
std::vector<int> calls(int n)
{
	std::vector<int> r;
	for (int k = 0; k < n; k++)
		r.push_back(SEFrame());
	return r;
}

// Loads effect i and lets its requests and the rests run out.
void loadEffect(int i)
{
	SEPlay(i);
	// Stops once the queue is empty and seWait is zero, capped at eight calls so a request that
	// never drains cannot hang the test.
	for (int k = 0; k < 8 && (seQueue->GetCount() > 0 || seWait != 0); k++)
		SEFrame();
	for (int k = 0; k < 6; k++)
		kitSoundFrameStep(); // and let it sound out
	// Each caller then starts from a quiet state, with no request pending and no rest to wait out.
	ASSERT_EQ(seQueue->GetCount(), 0);
	ASSERT_EQ(seWait, 0);
}

using SoundEffect = GameSounds;

} // namespace

TEST_F(SoundEffect, FirstRequestLoadsThenSoundsOnItsNextTurn)
{
	SEPlay(2);
	// The first call on an unloaded effect loads it and returns 1, yet the request stays queued
	// and nothing sounds until a later turn.
	EXPECT_EQ(SEFrame(), 1);
	ASSERT_NE(seTable->handles[2], -1);
	EXPECT_EQ(seCopies[2][0], seTable->handles[2]);
	std::vector<int> seen;
	for (int slot = 0; slot < kSECopies; slot++) {
		int h = seCopies[2][slot];
		EXPECT_EQ(kitSoundVolume(h), 128) << slot;
		EXPECT_EQ(CheckSoundMem(h), 0) << slot;
		for (int other : seen)
			ASSERT_NE(h, other);
		seen.push_back(h);
	}
	EXPECT_EQ(seQueue->GetCount(), 1);
	// The next call is a rest; the one after plays the queued request on copy 1, leaving copy 0
	// silent.
	EXPECT_EQ(SEFrame(), 0);
	EXPECT_EQ(SEFrame(), 1);
	EXPECT_EQ(seNextCopy[2], 1);
	EXPECT_EQ(CheckSoundMem(seCopies[2][1]), 1);
	EXPECT_EQ(CheckSoundMem(seCopies[2][0]), 0);
	EXPECT_EQ(seTable->handles[0], -1) << "only the effect asked for is loaded";
}

TEST_F(SoundEffect, RequestsAreQueuedTwoAtMostAndServedEverySecondCall)
{
	loadEffect(0);
	loadEffect(3);
	SEPlay(0);
	SEPlay(0);
	SEPlay(0);
	EXPECT_EQ(seQueue->GetCount(), 2) << "the third request is dropped";
	// Cleared so the following pair starts from an empty queue.
	seQueue->Clear();

	SEPlay(0);
	SEPlay(3);
	// Each start uses the copy after seNextCopy, so the expected copies are read before any call.
	int zero = seNextCopy[0] + 1, three = seNextCopy[3] + 1;
	EXPECT_EQ(calls(1), std::vector<int>{1});
	EXPECT_EQ(CheckSoundMem(seCopies[0][zero]), 1);
	EXPECT_EQ(CheckSoundMem(seCopies[3][three]), 0);
	// Rest, play effect 3, rest: one action on every second call.
	EXPECT_EQ(calls(3), (std::vector<int>{0, 1, 0}));
	EXPECT_EQ(CheckSoundMem(seCopies[3][three]), 1);
	// A new start does not cut off the copy still sounding.
	SEPlay(0);
	calls(1);
	EXPECT_EQ(CheckSoundMem(seCopies[0][zero]), 1);
	EXPECT_EQ(CheckSoundMem(seCopies[0][zero + 1]), 1);
}

TEST_F(SoundEffect, VolumeFollowsTheSettings)
{
	const struct {
		double seVolume;
		int kitVolume;
	} cases[] = {{0.0, 0}, {1.0, 128}, {2.0, 255}};
	for (int i = 0; i < 3; i++) {
		SaveData.seVolume = cases[i].seVolume;
		loadEffect(i);
		for (int slot = 0; slot < kSECopies; slot++)
			ASSERT_EQ(kitSoundVolume(seCopies[i][slot]), cases[i].kitVolume) << i << " slot " << slot;
	}
}

TEST_F(SoundEffect, EchoCopiesFallAndPlayTwelveCallsApart)
{
	EchoPlay(1, -1);
	EchoPlay(1, 0);
	EchoPlay(1, 1);
	EchoPlay(1, -1); // the copies exist: no action of its own
	EchoPlay(1, 2);
	std::vector<int> acted;
	for (int k = 1; k <= 30; k++)
		if (SEFrame())
			acted.push_back(k);
	// Call 1 loads the copies; copies 0, 1 and 2 then start at calls 3, 15 and 27, twelve apart.
	EXPECT_EQ(acted, (std::vector<int>{1, 3, 15, 27}));
	ASSERT_EQ(echoLoaded[1], 1);
	// Each copy is 16 quieter than the one before, from 128 down to 16.
	const int volumes[kEchoCopies] = {128, 112, 96, 80, 64, 48, 32, 16};
	for (int s = 0; s < kEchoCopies; s++) {
		EXPECT_EQ(kitSoundVolume(echoCopies[1][s]), volumes[s]) << s;
		EXPECT_EQ(CheckSoundMem(echoCopies[1][s]), s < 3 ? 1 : 0) << s;
	}
	EXPECT_EQ(EchoLoad(1), 0);
}

TEST_F(SoundEffect, UnloadReleasesEveryHandle)
{
	UnloadSE(); // nothing loaded: nothing to release
	loadEffect(1);
	EchoPlay(1, -1);
	calls(1);
	ASSERT_EQ(echoLoaded[1], 1);
	SEPlay(1);
	// Gathered before unloading so each can be checked afterwards; a released handle reports -1
	// from CheckSoundMem.
	std::vector<int> handles(seCopies[1], seCopies[1] + kSECopies);
	handles.insert(handles.end(), echoCopies[1], echoCopies[1] + kEchoCopies);
	UnloadSE();
	for (int h : handles)
		ASSERT_EQ(CheckSoundMem(h), -1) << h;
	EXPECT_EQ(seTable->handles[1], -1);
	EXPECT_EQ(echoLoaded[1], 0);
	EXPECT_EQ(seQueue->GetCount(), 0);
	EXPECT_EQ(seWait, 1);
}

TEST_F(SoundEffect, BadRequestsAreFatal)
{
	EXPECT_FATAL(EchoLoad(4), "SoundEffect", "EchoLoad");
	EXPECT_FATAL(UnloadEcho(-1), "SoundEffect", "UnloadEcho");
	// Playing copy 0 before a -1 request has loaded the echo is fatal in EchoFrame, as is copy 8,
	// one past the eight copies.
	EXPECT_FATAL((EchoPlay(1, 0), SEFrame()), "SoundEffect", "EchoFrame");
	EXPECT_FATAL((EchoPlay(1, -1), EchoPlay(1, 8), calls(3)), "SoundEffect", "EchoFrame");
	// Effect 4 has no resource, so serving its request fails.
	EXPECT_FATAL((SEPlay(4), SEFrame()), "Resource", "GetHandle");
	autoList<unsigned char> bytes;
	for (char c : makeLevelWav(44100, 10, 1))
		bytes.AddElement(static_cast<unsigned char>(c));
	EXPECT_FATAL(SE_Load(4, &bytes), "autoList", "autoList<int>::SetElement");
}
