// The synthesizer's Ogg Vorbis writer: the rendered music, compressed for
// packing. Written over the Vorbis encoder and the Ogg framing library
// directly rather than through the sound-file library, whose Ogg writer
// gives each file a serial number from the clock: the packed music would
// then differ from build to build.
//
// The decoder gives back exactly as many samples as were written: the last
// page's granule position tells it where the final block ends.
#include "Vorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

// Any fixed value does; this one spells "HBMU".
constexpr int kSerial = 0x48424d55;

bool writePages(ogg_stream_state &os, std::FILE *f, bool flush)
{
	ogg_page page;
	while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
		if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) != static_cast<size_t>(page.header_len) ||
		    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) != static_cast<size_t>(page.body_len))
			return false;
	}
	return true;
}

} // namespace

bool writeVorbis(const std::string &path, const std::vector<int16_t> &pcm, int rate, float quality)
{
	vorbis_info vi;
	vorbis_info_init(&vi);
	if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
		vorbis_info_clear(&vi);
		return false;
	}
	std::FILE *f = std::fopen(path.c_str(), "wb");
	if (!f) {
		vorbis_info_clear(&vi);
		return false;
	}
	vorbis_comment vc;
	vorbis_comment_init(&vc);
	vorbis_dsp_state vd;
	vorbis_block vb;
	vorbis_analysis_init(&vd, &vi);
	vorbis_block_init(&vd, &vb);
	ogg_stream_state os;
	ogg_stream_init(&os, kSerial);

	ogg_packet header, comments, codebooks;
	vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
	ogg_stream_packetin(&os, &header);
	ogg_stream_packetin(&os, &comments);
	ogg_stream_packetin(&os, &codebooks);
	// The headers on pages of their own, as decoders expect.
	bool ok = writePages(os, f, true);

	constexpr size_t kChunk = 4096;
	for (size_t at = 0; ok; at += kChunk) {
		size_t n = at < pcm.size() ? std::min(kChunk, pcm.size() - at) : 0;
		if (n > 0) {
			float **buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
			for (size_t i = 0; i < n; i++)
				buffer[0][i] = pcm[at + i] / 32768.0f;
		}
		vorbis_analysis_wrote(&vd, static_cast<int>(n)); // 0: the end
		while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
			vorbis_analysis(&vb, nullptr);
			vorbis_bitrate_addblock(&vb);
			ogg_packet packet;
			while (ok && vorbis_bitrate_flushpacket(&vd, &packet)) {
				ogg_stream_packetin(&os, &packet);
				ok = writePages(os, f, false);
			}
		}
		if (n == 0)
			break;
	}
	ok = ok && writePages(os, f, true);

	ogg_stream_clear(&os);
	vorbis_block_clear(&vb);
	vorbis_dsp_clear(&vd);
	vorbis_comment_clear(&vc);
	vorbis_info_clear(&vi);
	ok = std::fclose(f) == 0 && ok;
	if (!ok)
		std::remove(path.c_str());
	return ok;
}
