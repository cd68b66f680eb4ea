// A small PNG writer for test pictures: 8-bit RGBA, no filtering, the
// image data in stored (uncompressed) deflate blocks. Enough for any image
// decoder to read, and it keeps the tests free of binary fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tinypng {

inline uint32_t crc32(const std::string &bytes, size_t from)
{
	uint32_t crc = 0xFFFFFFFFu;
	for (size_t i = from; i < bytes.size(); i++) {
		crc ^= static_cast<unsigned char>(bytes[i]);
		for (int k = 0; k < 8; k++)
			crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
	}
	return ~crc;
}

inline void put32(std::string &out, uint32_t v)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out += static_cast<char>((v >> shift) & 0xFF);
}

inline void chunk(std::string &out, const char *type, const std::string &data)
{
	put32(out, static_cast<uint32_t>(data.size()));
	size_t start = out.size();
	out += type;
	out += data;
	put32(out, crc32(out, start));
}

} // namespace tinypng

// Pixels are 0xAARRGGBB, rows top to bottom. Without alpha the picture is
// written opaque, three bytes a pixel, and the pixels' alpha is dropped.
inline std::string encodePng(int width, int height, const std::vector<uint32_t> &pixels, bool alpha = true)
{
	std::string raw;
	for (int y = 0; y < height; y++) {
		raw += '\0'; // filter: none
		for (int x = 0; x < width; x++) {
			uint32_t p = pixels[static_cast<size_t>(y) * width + x];
			raw += static_cast<char>((p >> 16) & 0xFF);
			raw += static_cast<char>((p >> 8) & 0xFF);
			raw += static_cast<char>(p & 0xFF);
			if (alpha)
				raw += static_cast<char>((p >> 24) & 0xFF);
		}
	}
	std::string z = "\x78\x01";
	size_t pos = 0;
	do {
		size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
		bool last = pos + n == raw.size();
		z += static_cast<char>(last ? 1 : 0);
		z += static_cast<char>(n & 0xFF);
		z += static_cast<char>(n >> 8);
		z += static_cast<char>(~n & 0xFF);
		z += static_cast<char>((~n >> 8) & 0xFF);
		z.append(raw, pos, n);
		pos += n;
	} while (pos < raw.size());
	uint32_t a = 1, b = 0;
	for (unsigned char c : raw) {
		a = (a + c) % 65521;
		b = (b + a) % 65521;
	}
	tinypng::put32(z, (b << 16) | a);

	std::string header;
	tinypng::put32(header, static_cast<uint32_t>(width));
	tinypng::put32(header, static_cast<uint32_t>(height));
	header += alpha ? "\x08\x06" : "\x08\x02"; // 8 bits, RGBA or RGB
	header += std::string(3, '\0');

	std::string png = "\x89PNG\r\n\x1a\n";
	tinypng::chunk(png, "IHDR", header);
	tinypng::chunk(png, "IDAT", z);
	tinypng::chunk(png, "IEND", "");
	return png;
}

// A picture of one colour.
inline std::string solidPng(int width, int height, uint32_t argb)
{
	return encodePng(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}
