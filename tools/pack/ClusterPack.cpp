// Packing of resource cluster files for the packing tool and the tests.
// Lays out the tables, builds each block's plain form (payload, end
// marker, filler, trailer) and enciphers it with the game's own cipher
// code, so the game reads back exactly what was packed.
#include "tools/pack/ClusterPack.h"

#include <string_view>
#include <unordered_map>

#include "core/System.h"
#include "resource/ResourceCluster.h"

namespace {

constexpr long long kLimit = kSizeLimit;
constexpr int kBlock = 16;

// A small fixed generator for filler and trailer bytes: the same seed gives
// the same bytes, so packing is reproducible.
struct FillerSource {
	unsigned int state;
	explicit FillerSource(unsigned int seed) : state(seed * 2654435761u + 0x6d2b79f5u)
	{
		if (state == 0)
			state = 1;
	}
	unsigned int next()
	{
		state ^= state << 13;
		state ^= state >> 17;
		state ^= state << 5;
		return state;
	}
};

void putValue(std::string &file, long long at, long long value)
{
	for (int i = 0; i < 4; i++)
		file[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Plain block length for a payload: payload, marker and trailer, rounded up
// to whole blocks, and never fewer than two blocks.
long long blockLength(long long payload)
{
	long long length = (payload + 1 + kBlock + kBlock - 1) / kBlock * kBlock;
	return length < 2 * kBlock ? 2 * kBlock : length;
}

} // namespace

std::string PackClusterBlock(const std::string &payload, unsigned int seed)
{
	long long length = blockLength(static_cast<long long>(payload.size()));
	std::string block(length, '\0');
	block.replace(0, payload.size(), payload);
	size_t at = payload.size();
	block[at++] = static_cast<char>(255);
	FillerSource filler(seed);
	// The filler must hold no 255, or the payload would seem to end there.
	for (; at < static_cast<size_t>(length) - kBlock; at++)
		block[at] = static_cast<char>(filler.next() % 255);
	for (; at < static_cast<size_t>(length); at++)
		block[at] = static_cast<char>(filler.next() & 0xff);
	EncipherClusterEntry(reinterpret_cast<unsigned char *>(block.data()), static_cast<int>(length));
	return block;
}

bool PackCluster(const std::vector<std::string> &payloads, std::string &file, std::string &error)
{
	long long entries = static_cast<long long>(payloads.size());
	if (entries > kLimit) {
		error = "too many entries";
		return false;
	}

	// Slots: one data block per distinct payload, in order of first use.
	std::vector<int> slots;
	std::vector<const std::string *> blocks;
	std::unordered_map<std::string_view, int> known;
	long long plainTotal = 0;
	for (const std::string &payload : payloads) {
		auto found = known.find(payload);
		if (found != known.end()) {
			slots.push_back(found->second);
			continue;
		}
		int slot = static_cast<int>(blocks.size());
		known.emplace(payload, slot);
		blocks.push_back(&payload);
		slots.push_back(slot);
		plainTotal += blockLength(static_cast<long long>(payload.size()));
		if (plainTotal > kLimit) {
			error = "the entries do not fit into one cluster file (2,100,000,000 bytes at most)";
			return false;
		}
	}

	long long tables = 4 * (1 + entries + static_cast<long long>(blocks.size()) + 1);
	if (tables + plainTotal > kLimit) {
		error = "the entries do not fit into one cluster file (2,100,000,000 bytes at most)";
		return false;
	}

	file.assign(tables, '\0');
	file.reserve(tables + plainTotal);
	putValue(file, 0, entries);
	for (long long i = 0; i < entries; i++)
		putValue(file, 4 * (1 + i), slots[i]);
	long long offsetTable = 4 * (1 + entries);
	putValue(file, offsetTable, tables);
	for (size_t s = 0; s < blocks.size(); s++) {
		file += PackClusterBlock(*blocks[s], static_cast<unsigned int>(s));
		putValue(file, offsetTable + 4 * static_cast<long long>(s + 1), static_cast<long long>(file.size()));
	}
	return true;
}

std::vector<std::string> ParseDevelopmentList(const std::string &text, std::vector<int> *lineNumbers)
{
	std::vector<std::string> paths;
	size_t at = 0;
	int lineNumber = 0;
	while (at < text.size()) {
		size_t end = text.find('\n', at);
		bool ended = end != std::string::npos;
		if (!ended)
			end = text.size();
		std::string line = text.substr(at, end - at);
		at = end + 1;
		lineNumber++;
		// As the game reads the list: a text-mode line end CR LF loses its
		// CR; a CR at the very end of the file stays.
		if (ended && !line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.empty() || line[0] == ';')
			continue;
		paths.push_back(line);
		if (lineNumbers)
			lineNumbers->push_back(lineNumber);
	}
	return paths;
}
