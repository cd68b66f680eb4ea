// A run folder for the game's sound tests: the sound-effect and music
// development lists two folders up, as the game finds them, naming small
// WAV files made here. The test runs inside the folder; time passes with
// frame(), which does what EndFrame does for the sound.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "audio/Music.h"
#include "audio/SoundEffect.h"
#include "kit/kitSoundTest.h"
#include "save/SaveData.h"
#include "support/SoundFixture.h"
#include "support/TestSupport.h"

// Lengths of the test sounds at 44,100 Hz.
constexpr int kEffectFrames = 2205;  // sound effects: 0.05 s
constexpr int kShortPieceFrames = 4410; // music pieces 0, 2, 3: 0.1 s
constexpr int kLoopPieceFrames = 88200; // music piece 1: 2 s, counting

class GameSounds : public ::testing::Test {
      protected:
	void SetUp() override
	{
		ASSERT_EQ(mkdir(dir.file("a").c_str(), 0700), 0);
		ASSERT_EQ(mkdir(dir.file("a/b").c_str(), 0700), 0);
		std::string effects, music;
		for (int i = 0; i < 4; i++) {
			std::string name = "se" + std::to_string(i) + ".wav";
			writeFileBytes(dir.file(name), makeLevelWav(44100, kEffectFrames, static_cast<int16_t>(1000 * (i + 1))));
			effects += "..\\..\\" + name + "\r\n";
			name = "bgm" + std::to_string(i) + ".wav";
			writeFileBytes(dir.file(name), i == 1 ? makeCountingWav(44100, kLoopPieceFrames)
							   : makeLevelWav(44100, kShortPieceFrames, 3000));
			music += "..\\..\\" + name + "\r\n";
		}
		writeFileBytes(dir.file("SoundEffect.txt"), effects);
		writeFileBytes(dir.file("Music.txt"), music);
		ASSERT_EQ(chdir(dir.file("a/b").c_str()), 0);
		SetDefaultSaveData();
	}

	// Writes what is mixed from here on into a file that capture() reads.
	void startCapture() { setenv("HURLBAT_AUDIO_CAPTURE", dir.file("out.wav").c_str(), 1); }
	std::vector<int16_t> capture()
	{
		std::vector<int16_t> s;
		EXPECT_TRUE(readCapture(dir.file("out.wav"), s));
		return s;
	}

	// One frame's audio work: the effect step, the music step only when the
	// effect step did nothing, then 1/60 s of sound.
	static void frame()
	{
		if (!SEFrame())
			MusicFrame();
		kitSoundFrameStep();
	}

	TempDir dir;
};
