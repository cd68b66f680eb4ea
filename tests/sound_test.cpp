// The checked sound layer: volumes, no restart of a sounding handle, and
// every kit failure ending the game with its own report.
#include <cmath>
#include <cstring>

#include "audio/Sound.h"
#include "kit/kitSound.h"
#include "kit/kitSoundTest.h"
#include "support/SoundFixture.h"
#include "support/TestSupport.h"

namespace {

// A new byte list holding bytes, as the resource tables lend them.
autoList<unsigned char> *image(const std::string &bytes)
{
	auto *list = new autoList<unsigned char>();
	for (char c : bytes)
		list->AddElement(static_cast<unsigned char>(c));
	return list;
}

int loaded(const std::string &bytes)
{
	autoList<unsigned char> *list = image(bytes);
	int h = LoadSound(list);
	delete list;
	return h;
}

} // namespace

TEST(Sound, SetVolumeTurnsFactorsIntoKitVolumes)
{
	int h = loaded(makeLevelWav(44100, 100, 1));
	const struct {
		double factor;
		int volume;
	} cases[] = {{-0.3, 0}, {0.0, 0}, {0.001, 0}, {0.002, 1}, {0.5, 128}, {0.999, 255},
		     {1.0, 255}, {1.7, 255}, {std::nan(""), 0}};
	for (const auto &c : cases) {
		SetVolume(h, c.factor);
		EXPECT_EQ(kitSoundVolume(h), c.volume) << c.factor;
	}
}

TEST(Sound, PlayingSoundIsNotRestarted)
{
	TempDir dir;
	setenv("HURLBAT_AUDIO_CAPTURE", dir.file("out.wav").c_str(), 1);
	int h = loaded(makeCountingWav(44100, 5000));
	SetVolume(h, 1.0);
	SoundPlay(h, 0, 1);
	kitSoundFrameStep();
	SoundPlay(h, 1, 1); // still sounding: neither restarted nor made to loop
	kitSoundFrameStep();
	std::vector<int16_t> out;
	ASSERT_TRUE(readCapture(dir.file("out.wav"), out));
	ASSERT_EQ(out.size(), 2u * 1470);
	for (int f = 0; f < 1470; f++)
		ASSERT_EQ(countingFrame(out, f), f);
	for (int i = 0; i < 5; i++) // 5,000 frames end within the seventh step
		kitSoundFrameStep();
	EXPECT_EQ(CheckSoundMem(h), 0) << "played once, it has ended";
}

TEST(Sound, KitFailuresAreFatal)
{
	int h = loaded(makeLevelWav(44100, 100, 1));
	const int gone = loaded(makeLevelWav(44100, 100, 1));
	DeleteSoundMem(gone, 0);
	EXPECT_FATAL(loaded(""), "autoList", "autoList<unsigned char>::ElementAt");
	EXPECT_FATAL(loaded("RIFF....WAVE but nothing after"), "Sound", "LoadSound");
	EXPECT_FATAL(LoadSound(nullptr), "Sound", "LoadSound");
	EXPECT_FATAL(UnloadSound(gone), "Sound", "UnloadSound");
	EXPECT_FATAL(DuplSound(gone), "Sound", "DuplSound");
	EXPECT_FATAL(SoundPlay(gone, 0, 1), "Sound", "SoundPlay");
	EXPECT_FATAL(SetVolume(gone, 0.5), "Sound", "SetVolume");
	EXPECT_FATAL(SoundStop(gone), "Sound", "SoundStop");
	// The live handle passes every step.
	int copy = DuplSound(h);
	SoundPlay(copy, 0, 1);
	SoundStop(copy);
	UnloadSound(copy);
	UnloadSound(h);
}
