// Sound decoding for the kit: file bytes in memory → 16-bit samples at the
// mix rate. Called by the loads of kit/Sound.cpp outside the mixer's lock,
// since reading through a piece of music takes a while; the streams of
// streamed sounds are read by the mixer, a small piece at a time.
//
// The decoder reads straight from the bytes through a small virtual file,
// so nothing is written to disk. Sounds at another rate are
// converted with SDL's audio stream; that stream holds back the last few
// milliseconds of its input for its filter, so the input is followed by
// silence before the flush and the result is cut to the exact length the
// sound has at the mix rate. Only long compressed sounds at the mix rate
// (the music) are streamed, from the kit's copy of their file: the
// conversion is made over the whole sound, and a plain WAV's copy would
// weigh as much as its samples.
#include "kit/internal/SoundData.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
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

// Opens file bytes for decoding: null when they are no sound the kit can
// use (no channels, or a rate out of reason).
SNDFILE *openSound(MemoryFile &file, SF_INFO &info)
{
	static SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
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
	return in;
}

// Keeps the first `keep` of the `fileChannels` channels of each of `frames`
// interleaved frames, moving them to the front of `samples`.
void keepChannels(int16_t *samples, sf_count_t frames, int fileChannels, int keep)
{
	if (keep == fileChannels)
		return;
	for (sf_count_t i = 0; i < frames; i++)
		for (int c = 0; c < keep; c++)
			samples[i * keep + c] = samples[i * fileChannels + c];
}

// Reads every frame of an opened file, keeping at most two channels (a
// file with more keeps its first two), and counts them. While the count
// stays within keepUpTo the samples go into out; past it out is emptied
// and the rest is only counted. False when the sound is too long.
// The buffer is sized once from the length the file declares; a file that
// declares less than it holds still reads whole.
bool readAllFrames(SNDFILE *file, sf_count_t declaredFrames, int fileChannels, int keep, int64_t keepUpTo,
                   std::vector<int16_t> &out, int64_t &frames)
{
	constexpr int kChunk = 4096;
	if (declaredFrames > 0 && declaredFrames <= std::min(kMaxFrames, keepUpTo))
		out.reserve(static_cast<size_t>(declaredFrames) * keep);
	std::vector<int16_t> chunk(static_cast<size_t>(kChunk) * fileChannels);
	frames = 0;
	for (;;) {
		sf_count_t got = sf_readf_short(file, chunk.data(), kChunk);
		if (got <= 0)
			return true;
		frames += got;
		if (frames > kMaxFrames)
			return false;
		if (frames > keepUpTo) {
			if (out.capacity() > 0)
				std::vector<int16_t>().swap(out);
			continue;
		}
		keepChannels(chunk.data(), got, fileChannels, keep);
		out.insert(out.end(), chunk.begin(), chunk.begin() + got * keep);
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

// Reads an opened file through into sound and closes it. A sound at the
// mix rate longer than keepUpTo frames keeps no samples, only its length;
// any other is decoded whole and converted to the mix rate. False when it
// cannot be.
bool readSound(SNDFILE *in, const SF_INFO &info, int64_t keepUpTo, KitSoundData &sound)
{
	if (info.samplerate != kitMixRate)
		keepUpTo = kMaxFrames;
	sound.channels = std::min(info.channels, 2);
	sound.sourceRate = info.samplerate;
	int64_t frames = 0;
	bool ok = readAllFrames(in, info.frames, info.channels, sound.channels, keepUpTo, sound.samples, frames);
	sf_close(in);
	if (!ok)
		return false;
	sound.sourceFrames = frames;
	sound.frames = frames;
	return info.samplerate == kitMixRate || frames == 0 || convertRate(sound, info.samplerate);
}

// What a stream decodes at a time: about a tenth of a second.
constexpr int kPieceFrames = 4096;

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
	const unsigned char *bytes = static_cast<const unsigned char *>(data);
	MemoryFile file{bytes, size, 0};
	SF_INFO info;
	SNDFILE *in = openSound(file, info);
	if (!in)
		return nullptr;
	// A file smaller than its samples is worth keeping instead of them; a
	// plain WAV is not (its copy would weigh as much as the samples and
	// cost the decoding besides). A file that does not declare its length
	// counts as small: reading it through tells.
	int64_t sampleBytes = info.frames > 0 && info.frames < kMaxFrames
	                          ? int64_t(info.frames) * std::min(info.channels, 2) * int64_t(sizeof(int16_t))
	                          : INT64_MAX;
	int64_t keepUpTo = size < sampleBytes ? kitStreamAfterFrames : kMaxFrames;
	auto sound = std::make_shared<KitSoundData>();
	if (!readSound(in, info, keepUpTo, *sound))
		return nullptr;
	if (sound->frames > 0 && sound->samples.empty())
		sound->bytes.assign(bytes, bytes + size);
	return sound;
}

// ---------------------------------------------------------------- streams

struct KitSoundStream::Source {
	std::shared_ptr<const KitSoundData> sound;
	MemoryFile file;
	SNDFILE *in = nullptr;
	int fileChannels = 0;
};

std::unique_ptr<KitSoundStream> KitSoundStream::open(std::shared_ptr<const KitSoundData> sound)
{
	if (!sound || !sound->streamed())
		return nullptr;
	std::unique_ptr<KitSoundStream> stream(new KitSoundStream);
	stream->source = std::make_unique<Source>();
	Source &s = *stream->source;
	s.file = MemoryFile{sound->bytes.data(), static_cast<sf_count_t>(sound->bytes.size()), 0};
	SF_INFO info;
	s.in = openSound(s.file, info);
	if (!s.in)
		return nullptr;
	s.fileChannels = info.channels;
	s.sound = std::move(sound);
	stream->piece.resize(static_cast<size_t>(kPieceFrames) * s.fileChannels);
	return stream;
}

KitSoundStream::~KitSoundStream()
{
	if (source && source->in)
		sf_close(source->in);
}

const int16_t *KitSoundStream::framesAt(int64_t at, int *count)
{
	Source &s = *source;
	const int channels = s.sound->channels;
	if (at < pieceStart || at >= pieceStart + pieceFrames) {
		int want = static_cast<int>(std::min<int64_t>(kPieceFrames, s.sound->frames - at));
		sf_count_t got = 0;
		if (at == next || sf_seek(s.in, at, SEEK_SET) == at)
			got = std::max<sf_count_t>(0, sf_readf_short(s.in, piece.data(), want));
		keepChannels(piece.data(), got, s.fileChannels, channels);
		// The whole sound was read through when it was loaded, so the same
		// bytes give every frame again; should they not, the rest is silent.
		std::fill(piece.begin() + got * channels, piece.begin() + static_cast<int64_t>(want) * channels, 0);
		pieceStart = at;
		pieceFrames = want;
		next = got == want ? at + got : -1;
	}
	*count = static_cast<int>(std::min<int64_t>(*count, pieceStart + pieceFrames - at));
	return piece.data() + (at - pieceStart) * channels;
}
