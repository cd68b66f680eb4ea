/*
 * Builds small PCM WAV images in memory, reads back the kit's WAV capture, and makes Ogg Vorbis
 * images through libsndfile. makeWav writes a fixed 44-byte header followed by the samples, and
 * readCapture accepts only that same layout. The put and get helpers handle the little-endian
 * fields that both rely on.
 */
#include "support/SoundFixture.h"

#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Appends the low `bytes` bytes of v, least significant first; put(s, 16, 2) appends 0x10 then
// 0x00.
void put(std::string &s, uint32_t v, int bytes)
{
	for (int i = 0; i < bytes; i++)
		s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t get(const std::string &s, size_t at, int bytes)
{
	uint32_t v = 0;
	for (int i = 0; i < bytes; i++)
		v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
	return v;
}

} // namespace

std::string makeWav(int rate, int channels, const std::vector<int16_t> &samples)
{
	uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
	std::string s = "RIFF";
	// The RIFF size counts everything after its own 8 bytes; 100 mono frames give 200 data bytes,
	// so 236.
	put(s, 36 + dataBytes, 4);
	s += "WAVEfmt ";
	put(s, 16, 4);
	put(s, 1, 2);
	put(s, channels, 2);
	put(s, rate, 4);
	put(s, rate * channels * 2, 4);
	put(s, channels * 2, 2);
	put(s, 16, 2);
	s += "data";
	put(s, dataBytes, 4);
	for (int16_t v : samples)
		put(s, static_cast<uint16_t>(v), 2);
	return s;
}

std::string makeCountingWav(int rate, int frames)
{
	std::vector<int16_t> samples;
	for (int n = 0; n < frames; n++) {
		samples.push_back(static_cast<int16_t>(n & 0x7FFF));
		// Frame 40000 stores 7232 on the left and 1 on the right, and countingFrame rebuilds 1 <<
		// 15 | 7232 = 40000.
		samples.push_back(static_cast<int16_t>(n >> 15));
	}
	return makeWav(rate, 2, samples);
}

std::string makeLevelWav(int rate, int frames, int16_t level)
{
	return makeWav(rate, 1, std::vector<int16_t>(static_cast<size_t>(frames), level));
}

bool readCapture(const std::string &path, std::vector<int16_t> &samples)
{
	std::ifstream in(path, std::ios::binary);
	std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0 ||
	    s.compare(36, 4, "data") != 0)
		return false;
	uint32_t dataBytes = get(s, 40, 4);
	// These checks require stereo, 44,100 Hz and 16-bit samples, with no chunk after the data.
	if (get(s, 22, 2) != 2 || get(s, 24, 4) != 44100 || get(s, 34, 2) != 16 || dataBytes != s.size() - 44 ||
	    get(s, 4, 4) != 36 + dataBytes)
		return false;
	samples.resize(dataBytes / 2);
	memcpy(samples.data(), s.data() + 44, samples.size() * 2);
	return true;
}

std::string makeVorbis(int rate, int channels, const std::vector<int16_t> &samples, const std::string &scratchPath)
{
	SF_INFO info{};
	info.samplerate = rate;
	info.channels = channels;
	info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
	SNDFILE *f = sf_open(scratchPath.c_str(), SFM_WRITE, &info);
	if (!f)
		return std::string();
	sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
	bool ok = sf_writef_short(f, samples.data(), frames) == frames;
	sf_close(f);
	std::ifstream in(scratchPath, std::ios::binary);
	std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// The scratch file is removed whether the write succeeded or not.
	std::remove(scratchPath.c_str());
	return ok ? bytes : std::string();
}
