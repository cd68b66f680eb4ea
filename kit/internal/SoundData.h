// Decoded sound data shared by the kit's sound sources (kit/Sound.cpp holds
// the handles and the mixer, kit/SoundDecode.cpp turns file bytes into this
// record and decodes the streamed sounds as they play).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The one rate the kit mixes at; every sound is converted to it when it is
// loaded. A frame of the game (1/60 s) is exactly 735 sample frames.
constexpr int kitMixRate = 44100;
constexpr int kitMixFramesPerFrame = kitMixRate / 60;

// One loaded sound at the mix rate, shared by the handle that loaded it and
// all its copies. Never changed after loading, so the mixer reads it
// without a lock. Its samples are held decoded, or (a streamed sound) it
// holds a copy of its compressed file, which each voice playing it decodes
// a piece at a time (KitSoundStream).
struct KitSoundData {
	std::vector<int16_t> samples; // interleaved, `channels` per frame; empty when streamed
	int channels = 0;             // 1 or 2
	int64_t frames = 0;           // frames at the mix rate
	int sourceRate = 0;           // the file's own rate
	int64_t sourceFrames = 0;     // the file's own length in frames

	// A streamed sound's file bytes: the kit's own copy, since the caller
	// may let its bytes go as soon as the load returns.
	std::vector<unsigned char> bytes;

	bool streamed() const { return !bytes.empty(); }
};

// Decodes a WAV, Ogg Vorbis (or any other format the decoder knows) file
// image held in memory and converts it to the mix rate; the bytes are only
// read during the call. A sound at the mix rate that lasts longer than
// kitStreamAfterFrames and whose file is smaller than its samples (a
// compressed one) keeps a copy of the file and is streamed; any other is
// decoded whole. The whole file is read through either way, so its length
// (and any damage that shortens it) is known at the load. Null when the
// bytes are not a sound the kit can read.
constexpr int64_t kitStreamAfterFrames = kitMixRate;
std::shared_ptr<const KitSoundData> kitDecodeSound(const void *data, int size);

// One voice's decoder of a streamed sound: the frames it asks for, decoded
// a piece at a time into a small buffer, going back (seeking) when a loop
// turns. Used under the mixer's lock; opened and closed outside it.
class KitSoundStream {
      public:
	// Null when the decoder cannot be opened (memory is short).
	static std::unique_ptr<KitSoundStream> open(std::shared_ptr<const KitSoundData> sound);
	~KitSoundStream();
	KitSoundStream(const KitSoundStream &) = delete;
	KitSoundStream &operator=(const KitSoundStream &) = delete;

	// Frames `at` onwards (at < frames), interleaved `channels` per frame:
	// *count is cut to what the returned run holds, at least 1.
	const int16_t *framesAt(int64_t at, int *count);

      private:
	KitSoundStream() = default;
	struct Source;
	std::unique_ptr<Source> source;
	std::vector<int16_t> piece; // the frames pieceStart .. pieceStart + pieceFrames - 1
	int64_t pieceStart = 0;
	int pieceFrames = 0;
	int64_t next = 0; // the frame the decoder gives next
};

// Position `sourcePosition` of a sound at `sourceRate` expressed at the mix
// rate, rounded to the nearest frame.
int64_t kitToMixFrames(int64_t sourcePosition, int sourceRate);
