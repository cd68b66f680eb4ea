// The kit's sound: handles, the mixer and the output. The game reaches it
// through the sound operations of kit/kitSound.h (audio/Sound.cpp wraps
// them in checks); the rest of the kit drives it (kit/internal/Sound.h):
// kit/Start.cpp starts and stops it with the kit, every flip calls
// kitSoundFrameStep, and the message pump pauses it while the window is
// hidden.
//
// Every handle is a voice: a play position, a volume and a loop region over
// sample data that the loaded handle and all its copies share. A long
// compressed sound (the music) is streamed from the kit's copy of its file:
// each voice decodes it a piece at a time as it plays. All voices
// are mixed at one rate (kit/internal/SoundData.h) into stereo. Where the mixed
// sound goes depends on how the kit runs:
//   - with an audio device, SDL's audio thread asks for it and hears it;
//     the device is opened when the first sound is played, not when the
//     kit starts, so a title screen that is silent starts without it;
//   - headless (HURLBAT_HEADLESS=1), exactly 1/60 s is mixed at every flip,
//     so a run plays out the same every time, and HURLBAT_AUDIO_CAPTURE=FILE
//     writes what was mixed as a 16-bit stereo WAV file;
//   - when no device can be had, the game runs silently and the voices
//     still move on with a clock of the kit's own, so a piece of music ends
//     when it would have ended had it been heard;
//   - when the device stops asking for sound while the kit has not paused
//     it (a browser's audio suspended: until the player's first tap, or for
//     good where the browser plays none), the voices go on by the same
//     clock from its last request, so that the game's time does not wait
//     for sound nobody hears; the next request takes them back;
//   - a sound used before DxLib_Init (tests, tools) runs as headless.
// The mixer state is guarded by one lock, held by the audio thread while it
// mixes a block (decoding the pieces of streamed sounds it reaches) and by
// each operation only for a few field changes; the slow work (reading a
// whole sound through, opening and closing decoders, freeing samples)
// happens outside it.
#include <SDL.h>

#include "kit/internal/CallTrace.h"
#include "kit/internal/HandleTable.h"
#include "kit/internal/Sound.h"
#include "kit/internal/SoundData.h"
#include "kit/internal/Start.h"
#include "kit/kit.h"
#include "kit/kitSoundTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

struct Voice {
	std::shared_ptr<const KitSoundData> data; // null: a free slot
	std::unique_ptr<KitSoundStream> stream;   // this voice's decoder of a streamed sound
	int generation = 0;
	bool playing = false;
	bool loop = false;
	int64_t position = 0; // next frame to play; kept when stopped
	int volume = 255;
	float gain = 1.0f;
	int64_t loopBack = 0; // looping playback goes back to this frame...
	int64_t loopTurn = -1; // ...on reaching this one (-1: the end)
};

enum class Mode { Off, Stepped, Device, Clock };

std::mutex soundMutex;
std::vector<Voice> voices;
Mode mode = Mode::Off;
SDL_AudioDeviceID device = 0;
bool audioSubsystem = false;
bool deviceWanted = false; // a window run that has not tried the device yet
std::vector<float> mixBuffer;

FILE *capture = nullptr;
int64_t captureFrames = 0;

std::chrono::steady_clock::time_point clockBase;
int64_t clockFrames = 0;

// The audio thread's last request for sound, and whether the kit paused
// the device (a hidden window) rather than the device stopping on its own.
// A device silent for longer than kStalled while not paused has stalled.
std::chrono::steady_clock::time_point lastRequest;
bool devicePaused = false;
constexpr std::chrono::milliseconds kStalled{250};

// Even steps of the volume sound like even steps of loudness: loudness
// grows with about the 0.6th power of amplitude, so the amplitude follows
// the 5/3rd power of the volume. 128 is then about -10 dB, half as loud.
float volumeGain(int volume)
{
	if (volume <= 0)
		return 0.0f;
	if (volume >= 255)
		return 1.0f;
	return static_cast<float>(std::pow(volume / 255.0, 5.0 / 3.0));
}

void writeLE(unsigned char *at, uint32_t value, int bytes)
{
	for (int i = 0; i < bytes; i++)
		at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The capture file's header, rewritten after every frame so that the file
// is complete even when the run ends without DxLib_End.
void writeCaptureHeader()
{
	unsigned char h[44];
	uint32_t dataBytes = static_cast<uint32_t>(std::min<int64_t>(captureFrames * 4, 0xFFFFFFF0u - 36));
	memcpy(h, "RIFF", 4);
	writeLE(h + 4, 36 + dataBytes, 4);
	memcpy(h + 8, "WAVEfmt ", 8);
	writeLE(h + 16, 16, 4);
	writeLE(h + 20, 1, 2); // PCM
	writeLE(h + 22, 2, 2);
	writeLE(h + 24, kitMixRate, 4);
	writeLE(h + 28, kitMixRate * 4, 4);
	writeLE(h + 32, 4, 2);
	writeLE(h + 34, 16, 2);
	memcpy(h + 36, "data", 4);
	writeLE(h + 40, dataBytes, 4);
	fseek(capture, 0, SEEK_SET);
	fwrite(h, 1, sizeof h, capture);
	fseek(capture, 0, SEEK_END);
}

void openCapture()
{
	const char *path = getenv("HURLBAT_AUDIO_CAPTURE");
	if (!path || !*path || capture)
		return;
	capture = fopen(path, "w+b");
	if (!capture) {
		fprintf(stderr, "kit: cannot write the audio capture '%s'\n", path);
		return;
	}
	captureFrames = 0;
	writeCaptureHeader();
	fflush(capture);
}

void closeCapture()
{
	if (!capture)
		return;
	writeCaptureHeader();
	fclose(capture);
	capture = nullptr;
}

void writeCapture(const float *mixed, int frames)
{
	int16_t out[2 * 1024];
	for (int done = 0; done < frames;) {
		int n = std::min(frames - done, 1024);
		for (int i = 0; i < 2 * n; i++) {
			long s = lrintf(mixed[2 * done + i] * 32768.0f);
			out[i] = static_cast<int16_t>(std::clamp(s, -32768L, 32767L));
		}
		fwrite(out, 4, static_cast<size_t>(n), capture);
		done += n;
	}
	captureFrames += frames;
	writeCaptureHeader();
	fflush(capture);
}

// Where looping playback of v turns back, and where it goes back to. A
// region that the sound does not hold falls back to the whole sound, so
// the region is never empty.
void loopRegion(const Voice &v, int64_t &turn, int64_t &back)
{
	int64_t frames = v.data->frames;
	turn = v.loopTurn > 0 && v.loopTurn <= frames ? v.loopTurn : frames;
	back = v.loopBack >= 0 && v.loopBack < turn ? v.loopBack : 0;
}

// A run of the frames of v from its position on, at most *count of them
// (cut to what the run holds).
const int16_t *samplesAt(Voice &v, int *count)
{
	if (v.stream)
		return v.stream->framesAt(v.position, count);
	return v.data->samples.data() + v.data->channels * v.position;
}

void mixVoice(Voice &v, float *out, int frames)
{
	const KitSoundData &d = *v.data;
	const float scale = v.gain / 32768.0f;
	int done = 0;
	while (done < frames && v.playing) {
		int64_t end = d.frames, back = 0;
		if (v.loop)
			loopRegion(v, end, back);
		if (v.position >= end) {
			if (!v.loop) {
				v.playing = false;
				v.position = 0;
				break;
			}
			v.position = back;
			continue;
		}
		int n = static_cast<int>(std::min<int64_t>(frames - done, end - v.position));
		float *o = out + 2 * done;
		if (scale != 0.0f) {
			const int16_t *s = samplesAt(v, &n);
			if (d.channels == 2) {
				for (int i = 0; i < 2 * n; i++)
					o[i] += s[i] * scale;
			} else {
				for (int i = 0; i < n; i++) {
					float x = s[i] * scale;
					o[2 * i] += x;
					o[2 * i + 1] += x;
				}
			}
		}
		v.position += n;
		done += n;
		// A sound played once is over with its last frame, not a block later.
		if (!v.loop && v.position >= d.frames) {
			v.playing = false;
			v.position = 0;
		} else if (v.loop && v.position >= end) {
			v.position = back;
		}
	}
}

// Mixes the next `frames` frames of every playing voice into out (stereo,
// full scale 1.0). Lock held.
void mixAll(float *out, int frames)
{
	std::fill(out, out + 2 * frames, 0.0f);
	for (Voice &v : voices)
		if (v.data && v.playing)
			mixVoice(v, out, frames);
}

bool anyPlaying()
{
	for (const Voice &v : voices)
		if (v.data && v.playing)
			return true;
	return false;
}

// Without a device, the voices move on by the time that has passed since
// the last look. Lock held.
void catchUpClock()
{
	auto elapsed = std::chrono::steady_clock::now() - clockBase;
	int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
	int64_t target = us * kitMixRate / 1000000;
	if (!anyPlaying()) {
		clockFrames = target;
		return;
	}
	mixBuffer.resize(2 * 4096);
	while (clockFrames < target) {
		int n = static_cast<int>(std::min<int64_t>(4096, target - clockFrames));
		mixAll(mixBuffer.data(), n);
		clockFrames += n;
	}
}

void enterStepped()
{
	mode = Mode::Stepped;
	openCapture();
}

// Holds the mixer lock for one operation; a first use before DxLib_Init
// starts the sound part as a headless run would.
class SoundLock {
      public:
	SoundLock() : guard(soundMutex)
	{
		if (mode == Mode::Off)
			enterStepped();
		else if (mode == Mode::Clock)
			catchUpClock();
	}

      private:
	std::lock_guard<std::mutex> guard;
};

bool voiceInUse(const Voice &v) { return v.data != nullptr; }

// The voice of a handle (kit/internal/HandleTable.h: a deleted handle
// reaches nothing, not the sound that took its slot); null when none.
Voice *findVoice(int handle)
{
	int slot = kitHandleSlot(voices, handle, voiceInUse);
	return slot < 0 ? nullptr : &voices[slot];
}

// The settings a copy of a voice starts with: loop, volume and loop region.
Voice settingsOf(const Voice &v)
{
	Voice like;
	like.loop = v.loop;
	like.volume = v.volume;
	like.gain = v.gain;
	like.loopBack = v.loopBack;
	like.loopTurn = v.loopTurn;
	return like;
}

// Puts a new voice over data (with its decoder, when streamed) into a free
// slot; its handle, or -1 when every slot is taken. Lock held.
int addVoice(std::shared_ptr<const KitSoundData> data, std::unique_ptr<KitSoundStream> &stream, const Voice *like)
{
	Voice fresh = like ? settingsOf(*like) : Voice();
	fresh.data = std::move(data);
	fresh.stream = std::move(stream);
	int slot = kitHandleTake(voices, voiceInUse, std::move(fresh));
	return slot < 0 ? -1 : kitHandleOf(slot, voices[slot].generation);
}

void audioCallback(void *, Uint8 *stream, int bytes)
{
	float *out = reinterpret_cast<float *>(stream);
	int frames = bytes / static_cast<int>(2 * sizeof(float));
	std::lock_guard<std::mutex> guard(soundMutex);
	lastRequest = std::chrono::steady_clock::now();
	if (mode == Mode::Clock && device) {
		// Back from a stall: the voices are where the clock has them.
		catchUpClock();
		mode = Mode::Device;
	}
	mixAll(out, frames);
	for (int i = 0; i < 2 * frames; i++)
		out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// A sound part started without the kit (tests, tools) goes by the variable.
bool headlessRun() { return kitHeadless() || kitHeadlessAsked(); }

// Opens the audio device for the first sound played. Until then (and for
// good when there is none) the voices keep time by the clock. Called
// without the lock: opening a device can take a while.
void openDeviceOnce()
{
	if (!deviceWanted)
		return;
	deviceWanted = false;
	SDL_AudioDeviceID opened = 0;
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
		SDL_AudioSpec want, have;
		SDL_zero(want);
		want.freq = kitMixRate;
		want.format = AUDIO_F32SYS;
		want.channels = 2;
		want.samples = 1024;
		want.callback = audioCallback;
		// No changes allowed: SDL converts to whatever the device wants.
		opened = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
		if (opened)
			audioSubsystem = true;
		else
			SDL_QuitSubSystem(SDL_INIT_AUDIO); // nothing to hear: its libraries and threads go too
	}
	if (!opened)
		return;
	{
		std::lock_guard<std::mutex> guard(soundMutex);
		if (mode == Mode::Clock)
			catchUpClock();
		mode = Mode::Device;
		device = opened;
		lastRequest = std::chrono::steady_clock::now();
		devicePaused = false;
	}
	SDL_PauseAudioDevice(opened, 0);
}

} // namespace

void kitSoundStart()
{
	std::lock_guard<std::mutex> guard(soundMutex);
	if (headlessRun()) {
		if (mode == Mode::Off)
			enterStepped();
		return;
	}
	mode = Mode::Clock;
	clockBase = std::chrono::steady_clock::now();
	clockFrames = 0;
	deviceWanted = true;
}

bool kitSoundDeviceOpen() { return device != 0; }

void kitSoundHoldOutput(bool held)
{
	if (device)
		SDL_PauseAudioDevice(device, held ? 1 : 0);
}

void kitSoundStop()
{
	// Closing waits for the audio thread, which needs the lock: not held here.
	if (device) {
		SDL_CloseAudioDevice(device);
		device = 0;
	}
	std::vector<Voice> released;
	{
		std::lock_guard<std::mutex> guard(soundMutex);
		released.swap(voices);
		closeCapture();
		mode = Mode::Off;
		deviceWanted = false;
	}
	if (audioSubsystem) {
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		audioSubsystem = false;
	}
}

void kitSoundFrameStep()
{
	std::lock_guard<std::mutex> guard(soundMutex);
	if (mode == Mode::Device && !devicePaused && std::chrono::steady_clock::now() - lastRequest > kStalled) {
		mode = Mode::Clock;
		clockBase = lastRequest;
		clockFrames = 0;
	}
	if (mode == Mode::Clock) {
		catchUpClock();
	} else if (mode == Mode::Stepped) {
		mixBuffer.resize(2 * kitMixFramesPerFrame);
		mixAll(mixBuffer.data(), kitMixFramesPerFrame);
		if (capture)
			writeCapture(mixBuffer.data(), kitMixFramesPerFrame);
	}
}

// While the window is hidden nothing is heard and no time passes for the
// voices; they go on from the same sample when it is shown again.
void kitSoundPause(bool paused)
{
	if (device)
		SDL_PauseAudioDevice(device, paused ? 1 : 0);
	std::lock_guard<std::mutex> guard(soundMutex);
	devicePaused = paused;
	lastRequest = std::chrono::steady_clock::now(); // a pause is no stall
	if (mode != Mode::Clock)
		return;
	if (paused)
		catchUpClock();
	else
		clockBase = std::chrono::steady_clock::now() -
		            std::chrono::microseconds(clockFrames * 1000000 / kitMixRate);
}

int kitSoundMixRate() { return kitMixRate; }

long long kitSoundLength(int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	return v ? v->data->frames : -1;
}

bool kitSoundStreamed(int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	return v && v->data->streamed();
}

int kitSoundVolume(int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	return v ? v->volume : -1;
}

namespace {

// A new handle over a loaded sound, with a decoder of its own when it is
// streamed; -1 when none can be had.
int addLoaded(std::shared_ptr<const KitSoundData> sound, const Voice *like)
{
	if (!sound)
		return -1;
	std::unique_ptr<KitSoundStream> stream;
	if (sound->streamed() && !(stream = KitSoundStream::open(sound)))
		return -1;
	SoundLock lock;
	return addVoice(std::move(sound), stream, like);
}

} // namespace

int LoadSoundMemByMemImage(const void *data, int size, int)
{
	int handle = addLoaded(kitDecodeSound(data, size), nullptr);
	if (handle != -1)
		KIT_TRACE("LoadSoundMemByMemImage(%d) = %d", size, handle);
	return handle;
}

int DeleteSoundMem(int handle, int logFlag)
{
	KIT_TRACE("DeleteSoundMem(%d, %d)", handle, logFlag);
	// Declared before the lock, so the samples are freed (and the decoder
	// closed) after it is let go.
	std::shared_ptr<const KitSoundData> released;
	std::unique_ptr<KitSoundStream> closed;
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v)
		return -1;
	released = std::move(v->data);
	closed = std::move(v->stream);
	v->playing = false;
	return 0;
}

int DuplicateSoundMem(int src, int)
{
	std::shared_ptr<const KitSoundData> data;
	Voice like;
	{
		SoundLock lock;
		Voice *v = findVoice(src);
		if (!v)
			return -1;
		data = v->data;
		like = settingsOf(*v);
	}
	int handle = addLoaded(std::move(data), &like);
	if (handle != -1)
		KIT_TRACE("DuplicateSoundMem(%d) = %d", src, handle);
	return handle;
}

int CheckSoundMem(int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v)
		return -1;
	return v->playing ? 1 : 0;
}

int PlaySoundMem(int handle, int playType, int topPositionFlag)
{
	KIT_TRACE("PlaySoundMem(%d, %d, %d)", handle, playType, topPositionFlag);
	if (playType != KIT_PLAY_BACK && playType != KIT_PLAY_LOOP)
		return -1;
	openDeviceOnce();
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v)
		return -1;
	if (topPositionFlag || v->position >= v->data->frames)
		v->position = 0;
	v->loop = playType == KIT_PLAY_LOOP;
	// A sound without samples is over as soon as it starts.
	v->playing = v->data->frames > 0;
	return 0;
}

int StopSoundMem(int handle)
{
	KIT_TRACE("StopSoundMem(%d)", handle);
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v)
		return -1;
	v->playing = false;
	return 0;
}

int ChangeVolumeSoundMem(int volume, int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v)
		return -1;
	v->volume = std::clamp(volume, 0, 255);
	v->gain = volumeGain(v->volume);
	return 0;
}

int SetLoopSamplePosSoundMem(int samplePosition, int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v || samplePosition < 0 || samplePosition >= v->data->sourceFrames)
		return -1;
	v->loopBack = kitToMixFrames(samplePosition, v->data->sourceRate);
	return 0;
}

int SetLoopStartTimePosSoundMem(int milliseconds, int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v || milliseconds <= 0)
		return -1;
	int64_t turn = (int64_t(milliseconds) * kitMixRate + 500) / 1000;
	if (turn > v->data->frames)
		return -1;
	v->loopTurn = turn;
	return 0;
}

int GetSoundTotalTime(int handle)
{
	SoundLock lock;
	Voice *v = findVoice(handle);
	if (!v)
		return -1;
	return static_cast<int>(v->data->sourceFrames * 1000 / v->data->sourceRate);
}
