// Sound decoding for the kit: file bytes in memory → 16-bit samples at the
// mix rate. Called by LoadSoundMemByMemImage (kit/Sound.cpp) outside the
// mixer's lock, since decoding a piece of music takes a while.
//
// The decoder reads straight from the caller's bytes through a small
// virtual file, so nothing is written to disk. Sounds at another rate are
// converted with SDL's audio stream; that stream holds back the last few
// milliseconds of its input for its filter, so the input is followed by
// silence before the flush and the result is cut to the exact length the
// sound has at the mix rate.
#include "kit/internal/SoundData.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace {

// Longest sound the kit accepts: half an hour at the mix rate. A few bytes
// of compressed silence could otherwise claim gigabytes of samples.
constexpr int64_t kMaxFrames = int64_t(kitMixRate) * 60 * 30;

struct MemoryFile {
	const unsigned char *data;
	sf_count_t size;
	sf_count_t pos;
};

sf_count_t memLength(void *user) { return static_cast<MemoryFile *>(user)->size; }

sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
	MemoryFile *f = static_cast<MemoryFile *>(user);
	sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->size;
	if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
		return -1;
	sf_count_t to = base + offset;
	if (to < 0 || to > f->size)
		return -1;
	f->pos = to;
	return to;
}

sf_count_t memRead(void *out, sf_count_t count, void *user)
{
	MemoryFile *f = static_cast<MemoryFile *>(user);
	if (count <= 0)
		return 0;
	sf_count_t n = std::min(count, f->size - f->pos);
	memcpy(out, f->data + f->pos, static_cast<size_t>(n));
	f->pos += n;
	return n;
}

sf_count_t memWrite(const void *, sf_count_t, void *) { return 0; }

sf_count_t memTell(void *user) { return static_cast<MemoryFile *>(user)->pos; }

// Reads every frame of an opened file, keeping at most two channels (a
// file with more keeps its first two). False when the sound is too long.
// The buffer is sized once from the length the file declares; a file that
// declares less than it holds still reads whole.
bool readAllFrames(SNDFILE *file, sf_count_t declaredFrames, int fileChannels, int keep, std::vector<int16_t> &out)
{
	constexpr int kChunk = 4096;
	if (declaredFrames > 0 && declaredFrames <= kMaxFrames)
		out.reserve(static_cast<size_t>(declaredFrames) * keep);
	std::vector<int16_t> chunk(static_cast<size_t>(kChunk) * fileChannels);
	int64_t frames = 0;
	for (;;) {
		sf_count_t got = sf_readf_short(file, chunk.data(), kChunk);
		if (got <= 0)
			return true;
		frames += got;
		if (frames > kMaxFrames)
			return false;
		if (keep == fileChannels)
			out.insert(out.end(), chunk.begin(), chunk.begin() + got * fileChannels);
		else
			for (sf_count_t i = 0; i < got; i++)
				for (int c = 0; c < keep; c++)
					out.push_back(chunk[static_cast<size_t>(i * fileChannels + c)]);
	}
}

// Converts interleaved samples from `rate` to the mix rate, keeping the
// whole sound: the result has exactly kitToMixFrames(frames, rate) frames.
bool convertRate(KitSoundData &sound, int rate)
{
	int64_t want = kitToMixFrames(sound.sourceFrames, rate);
	SDL_AudioStream *stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sound.channels), rate,
						     AUDIO_S16SYS, static_cast<Uint8>(sound.channels), kitMixRate);
	if (!stream)
		return false;
	const int bytesPerFrame = 2 * sound.channels;
	bool ok = true;
	// Fed in pieces: one put may not exceed an int's worth of bytes.
	constexpr int64_t kPiece = 1 << 20;
	for (int64_t at = 0; ok && at < sound.sourceFrames; at += kPiece) {
		int64_t n = std::min(kPiece, sound.sourceFrames - at);
		ok = SDL_AudioStreamPut(stream, sound.samples.data() + at * sound.channels,
					static_cast<int>(n * bytesPerFrame)) == 0;
	}
	// A tenth of a second of silence pushes the tail through the filter.
	std::vector<int16_t> silence(static_cast<size_t>(rate / 10 + 64) * sound.channels, 0);
	if (ok)
		ok = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size() * 2)) == 0;
	if (ok)
		ok = SDL_AudioStreamFlush(stream) == 0;
	std::vector<int16_t> out(static_cast<size_t>(want) * sound.channels, 0);
	int64_t have = 0;
	while (ok && have < want) {
		int64_t n = std::min(kPiece, want - have);
		int got = SDL_AudioStreamGet(stream, out.data() + have * sound.channels,
					     static_cast<int>(n * bytesPerFrame));
		if (got < 0)
			ok = false;
		if (got <= 0)
			break;
		have += got / bytesPerFrame;
	}
	SDL_FreeAudioStream(stream);
	if (!ok)
		return false;
	// Anything the stream did not give (it should give all) stays silent.
	sound.samples.swap(out);
	sound.frames = want;
	return true;
}

} // namespace

int64_t kitToMixFrames(int64_t sourcePosition, int sourceRate)
{
	if (sourceRate == kitMixRate)
		return sourcePosition;
	return (sourcePosition * kitMixRate + sourceRate / 2) / sourceRate;
}

std::shared_ptr<const KitSoundData> kitDecodeSound(const void *data, int size)
{
	if (!data || size <= 0)
		return nullptr;
	MemoryFile file{static_cast<const unsigned char *>(data), size, 0};
	SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
	SF_INFO info;
	memset(&info, 0, sizeof info);
	SNDFILE *in = sf_open_virtual(&io, SFM_READ, &info, &file);
	if (!in)
		return nullptr;
	if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 384000) {
		sf_close(in);
		return nullptr;
	}
	// Float files louder than full scale are clipped, not wrapped around.
	sf_command(in, SFC_SET_CLIPPING, nullptr, SF_TRUE);

	auto sound = std::make_shared<KitSoundData>();
	sound->channels = std::min(info.channels, 2);
	sound->sourceRate = info.samplerate;
	bool ok = readAllFrames(in, info.frames, info.channels, sound->channels, sound->samples);
	sf_close(in);
	if (!ok)
		return nullptr;
	sound->sourceFrames = static_cast<int64_t>(sound->samples.size()) / sound->channels;
	sound->frames = sound->sourceFrames;
	if (info.samplerate != kitMixRate && sound->sourceFrames > 0 && !convertRate(*sound, info.samplerate))
		return nullptr;
	return sound;
}
