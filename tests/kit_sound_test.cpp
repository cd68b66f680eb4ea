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

// An Ogg Vorbis file of a sweep at the mix rate, `channels` of it (the
// right channel a little out of step with the left), and what the decoder
// itself gives back for it.
struct Ogg_st {
	std::string bytes;
	std::vector<int16_t> decoded; // interleaved
	int channels = 0;
};

Ogg_st makeOgg(const TempDir &dir, int channels, int frames)
{
	Ogg_st ogg;
	ogg.channels = channels;
	std::vector<int16_t> sweep(static_cast<size_t>(channels) * frames);
	for (size_t i = 0; i < sweep.size(); i++) {
		double t = static_cast<double>(i / channels);
		sweep[i] = static_cast<int16_t>(9000 * std::sin(t * (0.01 + 1e-6 * t) + static_cast<double>(i % channels)));
	}
	ogg.bytes = makeVorbis(44100, channels, sweep, dir.file("sweep.ogg"));
	writeFileBytes(dir.file("again.ogg"), ogg.bytes);
	SF_INFO in{};
	SNDFILE *f = sf_open(dir.file("again.ogg").c_str(), SFM_READ, &in);
	EXPECT_NE(f, nullptr);
	if (!f)
		return ogg;
	ogg.decoded.resize(static_cast<size_t>(in.frames) * channels);
	EXPECT_EQ(sf_readf_short(f, ogg.decoded.data(), in.frames), in.frames);
	sf_close(f);
	return ogg;
}

} // namespace

// A long compressed sound (music) is decoded as it plays, from the kit's own
// copy of the file: the caller's bytes are gone right after the load. It is
// as long as the file and sounds exactly as its decoder gives it, every
// sample, through the loop's turns (each a seek back into the file) and
// with a copy playing from a place of its own, in one channel or two.
TEST(KitSound, CompressedMusicPlaysExactlyAsDecodedThroughItsLoop)
{
	TempDir dir;
	const struct {
		int channels, frames, loopSample, loopMs;
	} cases[] = {
		{1, 70000, 23690, 1500}, // like the batting music: back to sample 23,690 before the end
		{2, 60000, -1, -1},      // the whole sound, over and over
	};
	const int flips = 400, copyAt = 37;
	for (const auto &c : cases) {
		SCOPED_TRACE(c.channels);
		Ogg_st ogg = makeOgg(dir, c.channels, c.frames);
		ASSERT_EQ(ogg.decoded.size(), static_cast<size_t>(c.channels) * c.frames);
		Capture capture;
		int h;
		{
			std::vector<char> lent(ogg.bytes.begin(), ogg.bytes.end());
			h = LoadSoundMemByMemImage(lent.data(), static_cast<int>(lent.size()), -1);
			std::fill(lent.begin(), lent.end(), 0);
		}
		ASSERT_NE(h, -1);
		EXPECT_TRUE(kitSoundStreamed(h));
		EXPECT_EQ(kitSoundLength(h), c.frames);
		EXPECT_EQ(GetSoundTotalTime(h), c.frames * 1000LL / 44100);
		int turn = c.frames, back = 0;
		if (c.loopSample >= 0) {
			ASSERT_EQ(SetLoopSamplePosSoundMem(c.loopSample, h), 0);
			ASSERT_EQ(SetLoopStartTimePosSoundMem(c.loopMs, h), 0);
			turn = c.loopMs * 441 / 10;
			back = c.loopSample;
		}
		ASSERT_EQ(ChangeVolumeSoundMem(255, h), 0);
		ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_LOOP, 1), 0);
		steps(copyAt);
		int copy = DuplicateSoundMem(h, 3);
		ASSERT_NE(copy, -1);
		ASSERT_EQ(PlaySoundMem(copy, KIT_PLAY_BACK, 1), 0); // once, at full volume too
		steps(flips - copyAt);
		std::vector<int16_t> out = capture.samples();
		ASSERT_EQ(out.size(), 2u * flips * kStep);
		// At full volume the mixer adds the decoded samples as they are.
		auto sample = [&](int64_t frame, int channel) {
			return ogg.decoded[static_cast<size_t>(frame) * c.channels + (c.channels == 2 ? channel : 0)];
		};
		for (int64_t t = 0; t < int64_t(flips) * kStep; t++) {
			int64_t at = t < turn ? t : back + (t - turn) % (turn - back);
			int64_t copyFrame = t - int64_t(copyAt) * kStep;
			for (int ch = 0; ch < 2; ch++) {
				int want = sample(at, ch) + (copyFrame >= 0 && copyFrame < c.frames ? sample(copyFrame, ch) : 0);
				ASSERT_EQ(out[2 * t + ch], want) << "frame " << t << ", channel " << ch;
			}
		}
	}
}

// The sound part started as a window run starts it, on the audio driver
// named; a half-second sound loaded, its handle.
int startAsAWindowRun(const char *driver)
{
	unsetenv("HURLBAT_HEADLESS");
	setenv("SDL_AUDIODRIVER", driver, 1);
	kitSoundStart();
	return load(makeLevelWav(22050, 11025, 100));
}

// With no device to be had, a sound still ends when its time has passed.
TEST(KitSound, WithoutADeviceTheClockKeepsTime)
{
	int h = startAsAWindowRun("no-such-driver");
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
	int h = startAsAWindowRun("dummy");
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

// A device that stops asking for sound (a browser's suspended audio) does
// not hold the game's time: a sound still ends when its time has passed,
// and once the device asks again it plays the next sound out as before.
// A paused window, by contrast, stops the sound's time.
TEST(KitSound, AStalledDeviceDoesNotHoldTheSoundsTime)
{
	int h = startAsAWindowRun("dummy");
	ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
	ASSERT_TRUE(kitSoundDeviceOpen());
	kitSoundHoldOutput(true);
	// Flips go on while nobody hears anything; a second is twice the sound.
	auto flipsFor = [](std::chrono::milliseconds span) {
		auto until = std::chrono::steady_clock::now() + span;
		while (std::chrono::steady_clock::now() < until) {
			kitSoundFrameStep();
			std::this_thread::sleep_for(std::chrono::milliseconds(16));
		}
	};
	flipsFor(std::chrono::milliseconds(1000));
	EXPECT_EQ(CheckSoundMem(h), 0) << "the sound waited for a device that asked for nothing";

	kitSoundHoldOutput(false);
	ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
	flipsFor(std::chrono::milliseconds(100));
	EXPECT_EQ(CheckSoundMem(h), 1);
	auto start = std::chrono::steady_clock::now();
	while (CheckSoundMem(h) == 1 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
		flipsFor(std::chrono::milliseconds(5));
	EXPECT_EQ(CheckSoundMem(h), 0);

	// The window hidden: the kit's own pause is no stall.
	ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_BACK, 1), 0);
	kitSoundPause(true);
	flipsFor(std::chrono::milliseconds(800));
	EXPECT_EQ(CheckSoundMem(h), 1) << "a hidden window's sound went on";
	kitSoundPause(false);
	kitSoundStop();
}
