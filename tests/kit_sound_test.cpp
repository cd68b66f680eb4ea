// The kit's sound: decoding and rate conversion, the mixer's voices, loop
// regions, volumes, and the three ways time passes (frame steps, device,
// clock). Most tests listen to the headless capture.
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "kit/kitSound.h"
#include "kit/kitSoundTest.h"
#include "support/SoundFixture.h"
#include "support/TestSupport.h"

namespace {

int load(const std::string &bytes) { return LoadSoundMemByMemImage(bytes.data(), static_cast<int>(bytes.size()), -1); }

void steps(int n)
{
	for (int i = 0; i < n; i++)
		kitSoundFrameStep();
}

// A headless sound part that writes what it mixes into a temporary file.
class Capture {
      public:
	Capture()
	{
		kitSoundStop();
		setenv("HURLBAT_AUDIO_CAPTURE", dir.file("out.wav").c_str(), 1);
	}
	~Capture()
	{
		kitSoundStop();
		unsetenv("HURLBAT_AUDIO_CAPTURE");
	}
	std::vector<int16_t> samples()
	{
		std::vector<int16_t> s;
		EXPECT_TRUE(readCapture(dir.file("out.wav"), s));
		return s;
	}

      private:
	TempDir dir;
};

constexpr int kStep = 735; // frames mixed per game frame

} // namespace

TEST(KitSound, DecodedLengthIsExactAtTheMixRate)
{
	struct Case {
		int rate, frames;
		long long mixFrames;
		int milliseconds;
	} cases[] = {
		{44100, 44107, 44107, 1000}, {22050, 2205, 4410, 100}, {48000, 4800, 4410, 100},
		{11025, 1103, 4412, 100},    {96000, 9601, 4410, 100}, {8000, 1, 6, 0},
	};
	ASSERT_EQ(kitSoundMixRate(), 44100);
	for (const Case &c : cases) {
		int h = load(makeLevelWav(c.rate, c.frames, 1000));
		ASSERT_NE(h, -1) << c.rate;
		EXPECT_EQ(kitSoundLength(h), c.mixFrames) << c.rate;
		EXPECT_EQ(GetSoundTotalTime(h), c.milliseconds) << c.rate;
	}
}

TEST(KitSound, ConvertedSoundKeepsItsTail)
{
	Capture capture;
	const int rates[] = {22050, 48000};
	for (int rate : rates) {
		int h = load(makeLevelWav(rate, rate / 10, 16000));
		ASSERT_EQ(ChangeVolumeSoundMem(255, h), 0);
		ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
		steps(7);
		EXPECT_EQ(CheckSoundMem(h), 0);
	}
	std::vector<int16_t> out = capture.samples();
	ASSERT_EQ(out.size(), 2u * 14 * kStep);
	for (int k = 0; k < 2; k++) {
		const int16_t *part = out.data() + 2 * k * 7 * kStep;
		// 0.1 s is 4,410 frames: the middle holds the level, the last frame
		// still sounds, and nothing follows it.
		EXPECT_NEAR(part[2 * 2205], 16000, 300) << rates[k];
		EXPECT_GT(part[2 * 4409], 4000) << rates[k];
		for (int f = 4410; f < 7 * kStep; f++)
			ASSERT_EQ(part[2 * f], 0) << rates[k] << " frame " << f;
	}
}

TEST(KitSound, LoopGoesBackToItsSampleOnEveryPass)
{
	Capture capture;
	// Loop points as set (-1: not set), and the region looping plays: back
	// to `back` on reaching `turn`. A region the sound does not hold falls
	// back to the start, so it can never be empty.
	const struct {
		int sample, milliseconds;
		int back, turn;
	} cases[] = {
		{23690, 2000 - 90, 23690, 88200 - 3969}, // 90 ms before the end of two seconds
		{-1, -1, 0, 88200},
		{50000, 1000, 0, 44100},
	};
	const int flips = 280; // the first pass and two more of the longest region
	for (const auto &c : cases) {
		int h = load(makeCountingWav(44100, 88200));
		ASSERT_EQ(GetSoundTotalTime(h), 2000);
		if (c.sample >= 0) {
			ASSERT_EQ(SetLoopSamplePosSoundMem(c.sample, h), 0);
		}
		if (c.milliseconds >= 0) {
			ASSERT_EQ(SetLoopStartTimePosSoundMem(c.milliseconds, h), 0);
		}
		ASSERT_EQ(ChangeVolumeSoundMem(255, h), 0);
		ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_LOOP, 1), 0);
		steps(flips);
		EXPECT_EQ(CheckSoundMem(h), 1);
		DeleteSoundMem(h, 0);
	}
	std::vector<int16_t> out = capture.samples();
	ASSERT_EQ(out.size(), 2u * 3 * flips * kStep);
	for (size_t k = 0; k < 3; k++) {
		const auto &c = cases[k];
		for (size_t t = 0; t < flips * kStep; t++) {
			int want = t < static_cast<size_t>(c.turn) ? static_cast<int>(t)
								 : c.back + static_cast<int>(t - c.turn) % (c.turn - c.back);
			ASSERT_EQ(countingFrame(out, k * flips * kStep + t), want) << "case " << k << ", frame " << t;
		}
	}
}

TEST(KitSound, PlayedOnceItEndsWithItsLastFrame)
{
	const int lengths[] = {1, kStep * 3, kStep * 3 + 1};
	for (int frames : lengths) {
		int h = load(makeLevelWav(44100, frames, 100));
		ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
		EXPECT_EQ(CheckSoundMem(h), 1) << frames;
		int flips = 0;
		while (CheckSoundMem(h) == 1 && flips < 100) {
			kitSoundFrameStep();
			flips++;
		}
		EXPECT_EQ(flips, (frames + kStep - 1) / kStep) << frames;
		EXPECT_EQ(CheckSoundMem(h), 0);
	}
}

TEST(KitSound, PlayResumesWhereItStoppedOrFromTheTop)
{
	Capture capture;
	int h = load(makeCountingWav(44100, 10000));
	ChangeVolumeSoundMem(255, h);
	PlaySoundMem(h, KIT_PLAY_BACK, 1);
	steps(1);
	ASSERT_EQ(StopSoundMem(h), 0);
	EXPECT_EQ(StopSoundMem(h), 0); // stopping a stopped sound is no failure
	steps(1);
	PlaySoundMem(h, KIT_PLAY_BACK, 0);
	steps(1);
	StopSoundMem(h);
	PlaySoundMem(h, KIT_PLAY_BACK, 1);
	steps(1);
	std::vector<int16_t> out = capture.samples();
	ASSERT_EQ(out.size(), 2u * 4 * kStep);
	for (int f = 0; f < kStep; f++) {
		ASSERT_EQ(countingFrame(out, f), f);
		ASSERT_EQ(countingFrame(out, kStep + f), 0);
		ASSERT_EQ(countingFrame(out, 2 * kStep + f), kStep + f);
		ASSERT_EQ(countingFrame(out, 3 * kStep + f), f);
	}
}

TEST(KitSound, CopiesShareTheSamplesButPlayOnTheirOwn)
{
	Capture capture;
	int h = load(makeLevelWav(44100, 44100, 10000));
	ChangeVolumeSoundMem(255, h);
	int copy = DuplicateSoundMem(h, 3);
	ASSERT_NE(copy, -1);
	ASSERT_NE(copy, h);
	EXPECT_EQ(CheckSoundMem(copy), 0);
	PlaySoundMem(h, KIT_PLAY_BACK, 1);
	steps(1); // 10000
	PlaySoundMem(copy, KIT_PLAY_BACK, 1);
	steps(1); // 20000
	ChangeVolumeSoundMem(0, copy);
	steps(1); // 10000
	ChangeVolumeSoundMem(255, copy);
	StopSoundMem(h);
	EXPECT_EQ(CheckSoundMem(h), 0);
	EXPECT_EQ(CheckSoundMem(copy), 1);
	ASSERT_EQ(DeleteSoundMem(h, 0), 0);
	steps(1); // the copy goes on alone: 10000
	EXPECT_EQ(CheckSoundMem(h), -1);
	EXPECT_EQ(CheckSoundMem(copy), 1);
	std::vector<int16_t> out = capture.samples();
	ASSERT_EQ(out.size(), 2u * 4 * kStep);
	const int16_t want[] = {10000, 20000, 10000, 10000};
	for (int k = 0; k < 4; k++) {
		EXPECT_EQ(out[2 * (k * kStep + 100)], want[k]) << k;
		EXPECT_EQ(out[2 * (k * kStep + 100) + 1], want[k]) << k; // mono sounds in both channels
	}
}

TEST(KitSound, VolumeFollowsAnEvenCurve)
{
	Capture capture;
	int h = load(makeLevelWav(44100, 44100, 16384));
	const int volumes[] = {0, 1, 64, 128, 192, 254, 255, 300, -5};
	for (int v : volumes) {
		ASSERT_EQ(ChangeVolumeSoundMem(v, h), 0);
		PlaySoundMem(h, KIT_PLAY_BACK, 1);
		steps(1);
		StopSoundMem(h);
	}
	std::vector<int16_t> out = capture.samples();
	auto level = [&](int k) { return out[2 * (k * kStep + 10)]; };
	EXPECT_EQ(level(0), 0);
	for (int k = 1; k < 7; k++)
		EXPECT_LT(level(k - 1), level(k)) << volumes[k];
	EXPECT_EQ(level(6), 16384);
	EXPECT_EQ(level(7), 16384); // above the range: full
	EXPECT_EQ(level(8), 0);     // below: silent
	// Half the volume is about half as loud: near -10 dB.
	double db = 20.0 * std::log10(level(3) / 16384.0);
	EXPECT_NEAR(db, -10.0, 1.5);
}

TEST(KitSound, RefusesWhatItCannotUse)
{
	std::string wav = makeLevelWav(44100, 100, 5);
	EXPECT_EQ(load("not a sound at all, just some bytes"), -1);
	EXPECT_EQ(load(wav.substr(0, 20)), -1);
	EXPECT_EQ(LoadSoundMemByMemImage(nullptr, 10, -1), -1);
	EXPECT_EQ(LoadSoundMemByMemImage(wav.data(), 0, -1), -1);

	int h = load(wav);
	ASSERT_NE(h, -1);
	EXPECT_EQ(PlaySoundMem(h, 0, 1), -1); // only background play types
	EXPECT_EQ(SetLoopSamplePosSoundMem(100, h), -1);
	EXPECT_EQ(SetLoopSamplePosSoundMem(-1, h), -1);
	EXPECT_EQ(SetLoopStartTimePosSoundMem(0, h), -1);
	EXPECT_EQ(SetLoopStartTimePosSoundMem(1000, h), -1);
	ASSERT_EQ(DeleteSoundMem(h, 0), 0);
	int other = load(wav); // may take the deleted handle's place
	ASSERT_NE(other, h);
	const int bad[] = {h, -1, 0, 12345, other + 1};
	for (int b : bad) {
		EXPECT_EQ(DeleteSoundMem(b, 0), -1) << b;
		EXPECT_EQ(DuplicateSoundMem(b, 3), -1) << b;
		EXPECT_EQ(CheckSoundMem(b), -1) << b;
		EXPECT_EQ(PlaySoundMem(b, KIT_PLAY_BACK, 1), -1) << b;
		EXPECT_EQ(StopSoundMem(b), -1) << b;
		EXPECT_EQ(ChangeVolumeSoundMem(100, b), -1) << b;
		EXPECT_EQ(SetLoopSamplePosSoundMem(0, b), -1) << b;
		EXPECT_EQ(SetLoopStartTimePosSoundMem(1, b), -1) << b;
		EXPECT_EQ(GetSoundTotalTime(b), -1) << b;
	}
	EXPECT_EQ(CheckSoundMem(other), 0);
}

TEST(KitSound, DecodesOggVorbis)
{
	SKIP_ON_WINDOWS("the Windows build's sound library reads WAV only, as the game's sounds are");
	TempDir dir;
	std::string path = dir.file("tone.ogg");
	SF_INFO info{};
	info.samplerate = 48000;
	info.channels = 2;
	info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
	SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
	ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
	std::vector<short> tone(2 * 24000);
	for (size_t i = 0; i < tone.size(); i++)
		tone[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i / 2) * 0.05));
	ASSERT_EQ(sf_writef_short(f, tone.data(), 24000), 24000);
	sf_close(f);

	int h = load(readFileBytes(path));
	ASSERT_NE(h, -1);
	EXPECT_EQ(kitSoundLength(h), 22050);
	EXPECT_EQ(GetSoundTotalTime(h), 500);
}

namespace {

// Bytes handed to the kit, counted as they come back.
int releasedBytes = 0;
void releaseCounted(void *bytes)
{
	releasedBytes++;
	free(bytes);
}

// A copy of bytes in memory of its own, to hand over.
void *handOver(const std::string &bytes)
{
	void *copy = malloc(bytes.size());
	memcpy(copy, bytes.data(), bytes.size());
	return copy;
}

int loadKept(const std::string &bytes)
{
	return LoadSoundMemByKeptImage(handOver(bytes), static_cast<int>(bytes.size()), releaseCounted);
}

// An Ogg Vorbis file of a stereo sweep at the mix rate.
std::string makeOgg(const TempDir &dir, int frames)
{
	std::string path = dir.file("sweep.ogg");
	SF_INFO info{};
	info.samplerate = 44100;
	info.channels = 2;
	info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
	SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
	EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
	std::vector<short> sweep(2 * static_cast<size_t>(frames));
	for (size_t i = 0; i < sweep.size(); i++)
		sweep[i] = static_cast<short>(9000 * std::sin(static_cast<double>(i / 2) * (0.01 + 1e-6 * (i / 2)) + i % 2));
	sf_writef_short(f, sweep.data(), frames);
	sf_close(f);
	return readFileBytes(path);
}

} // namespace

// A long sound whose bytes are handed over is decoded as it plays, and
// sounds exactly as the same bytes decoded whole: the same length, every
// sample, through loop turns, with a copy playing from a place of its own,
// and for files the kit cuts down (three channels, a data chunk that claims
// more than the file holds) or decodes with loss (Ogg Vorbis).
TEST(KitSound, KeptBytesPlayExactlyAsTheSoundDecodedWhole)
{
	TempDir dir;
	std::vector<int16_t> three(3 * 66150);
	for (size_t i = 0; i < three.size(); i++)
		three[i] = static_cast<int16_t>(i * 7 % 20011 - 10000);
	std::string cut = makeCountingWav(44100, 100000);
	cut.resize(cut.size() - 4 * 30000);
	struct Case {
		const char *what;
		std::string bytes;
		int loopSample, loopMs;
	} cases[] = {
		{"counting, looped", makeCountingWav(44100, 132300), 23690, 2500},
		{"three channels", makeWav(44100, 3, three), 1000, 1400},
		{"cut short", cut, -1, -1},
		// (The Windows build's sound library reads WAV only.)
		{"Ogg Vorbis", kOnWindows ? std::string() : makeOgg(dir, 70000), 30001, 1500},
	};
	const int flips = 400;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		if (c.bytes.empty())
			continue;
		std::vector<int16_t> heard[2];
		for (int kept = 0; kept < 2; kept++) {
			Capture capture;
			int h = kept ? loadKept(c.bytes) : load(c.bytes);
			ASSERT_NE(h, -1);
			if (c.loopSample >= 0) {
				ASSERT_EQ(SetLoopSamplePosSoundMem(c.loopSample, h), 0);
				ASSERT_EQ(SetLoopStartTimePosSoundMem(c.loopMs, h), 0);
			}
			ASSERT_EQ(ChangeVolumeSoundMem(255, h), 0);
			ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_LOOP, 1), 0);
			steps(37);
			int copy = DuplicateSoundMem(h, 3);
			ASSERT_NE(copy, -1);
			ASSERT_EQ(ChangeVolumeSoundMem(128, copy), 0);
			ASSERT_EQ(PlaySoundMem(copy, KIT_PLAY_BACK, 1), 0);
			steps(flips - 37);
			EXPECT_GT(kitSoundLength(h), 44100);
			heard[kept] = capture.samples();
		}
		ASSERT_EQ(heard[0].size(), 2u * flips * kStep);
		EXPECT_TRUE(heard[0] == heard[1]);
	}
}

// The bytes handed over come back once: with the last copy of a sound that
// keeps them, at once from one that does not (short, at another rate, or
// no sound at all), and when the kit's sound part ends.
TEST(KitSound, KeptBytesComeBackOnceWhenNoSoundNeedsThem)
{
	releasedBytes = 0;
	int h = loadKept(makeLevelWav(44100, 88200, 100));
	ASSERT_NE(h, -1);
	int copy = DuplicateSoundMem(h, 3);
	ASSERT_NE(copy, -1);
	ASSERT_EQ(DeleteSoundMem(h, 0), 0);
	EXPECT_EQ(releasedBytes, 0) << "the copy still plays them";
	ASSERT_EQ(DeleteSoundMem(copy, 0), 0);
	EXPECT_EQ(releasedBytes, 1);

	const std::string notKept[] = {makeLevelWav(44100, 44100, 100), makeLevelWav(22050, 88200, 100)};
	for (const std::string &bytes : notKept) {
		int s = loadKept(bytes);
		ASSERT_NE(s, -1);
		EXPECT_EQ(kitSoundLength(s), 44100 * (&bytes == notKept ? 1 : 4));
		EXPECT_EQ(releasedBytes, &bytes == notKept ? 2 : 3);
	}
	EXPECT_EQ(loadKept("RIFF....WAVE and nothing of a sound"), -1);
	EXPECT_EQ(releasedBytes, 4);

	ASSERT_NE(loadKept(makeLevelWav(44100, 88200, 100)), -1);
	kitSoundStop();
	EXPECT_EQ(releasedBytes, 5);
}

// With no device to be had, a sound still ends when its time has passed.
TEST(KitSound, WithoutADeviceTheClockKeepsTime)
{
	unsetenv("HURLBAT_HEADLESS");
	setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
	kitSoundStart();
	int h = load(makeLevelWav(44100, 22050, 100)); // 0.5 s
	ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
	EXPECT_FALSE(kitSoundDeviceOpen());
	EXPECT_EQ(CheckSoundMem(h), 1);
	std::this_thread::sleep_for(std::chrono::milliseconds(800));
	EXPECT_EQ(CheckSoundMem(h), 0);
	kitSoundStop();
	EXPECT_EQ(CheckSoundMem(h), -1); // the end of the kit releases every sound
}

// On a device the audio thread plays the sound out in real time. The
// device is opened by the first sound played, not by the start.
TEST(KitSound, OnADeviceTheSoundPlaysOut)
{
	unsetenv("HURLBAT_HEADLESS");
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	kitSoundStart();
	int h = load(makeLevelWav(22050, 11025, 100)); // 0.5 s
	EXPECT_FALSE(kitSoundDeviceOpen());
	auto start = std::chrono::steady_clock::now();
	ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
	EXPECT_TRUE(kitSoundDeviceOpen());
	EXPECT_EQ(CheckSoundMem(h), 1);
	while (CheckSoundMem(h) == 1 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	auto took = std::chrono::steady_clock::now() - start;
	EXPECT_EQ(CheckSoundMem(h), 0);
	EXPECT_GE(took, std::chrono::milliseconds(300));
	kitSoundStop();
}
