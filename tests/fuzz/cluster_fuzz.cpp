// Fuzz target for the cluster reader: whatever bytes a cluster file holds,
// reading an entry must either give back that entry or end in the fatal
// report of the check that finds the damage, never crash or touch memory
// outside its buffers.
//
// The target carries its own model of the reader's rules, written apart
// from the reader: for each input it works out whether the read must
// succeed (and with which bytes) or which report must end it, and holds the
// reader to that.
//
// A fatal report normally ends the process, which the fuzzer cannot
// survive. This target is linked with the fatal reporter, the stream
// opening and closing and the memory layer's allocator wrapped (see
// cmake/fuzz.cmake): during a read the wrapped reporter notes
// the report and jumps back here, and the wrapped calls note what the read
// had open, so that it is closed and given back before the next input.
// The reader's frames hold nothing with a destructor, so the jump leaves
// nothing behind. Any report outside a read stops the fuzzer.
//
// Input: the first byte chooses the entry number (byte value - 2, so that
// negative numbers come up too); the rest is the cluster file.
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/System.h"
#include "resource/File.h"
#include "resource/ResourceCluster.h"

namespace {

std::string clusterFolder;
std::string clusterPath;

void removeClusterFolder()
{
	unlink(clusterPath.c_str());
	rmdir(clusterFolder.c_str());
}

struct Verdict {
	bool accepted;
	const char *stem;
	const char *function;
	std::vector<unsigned char> payload;
};

Verdict reject(const char *stem, const char *function) { return {false, stem, function, {}}; }

// The reader's rules, step by step, over the file's bytes.
Verdict model(const uint8_t *file, size_t size, int n)
{
	const long long limit = 2100000000; // the largest value a cluster holds
	// A value read past the end takes end-of-file bytes into it and so is
	// always above the limit.
	auto value = [&](long long at, long long &out) {
		if (at < 0 || at + 4 > static_cast<long long>(size))
			return false;
		out = file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<long long>(file[at + 3]) << 24;
		return out <= limit;
	};
	long long entries, slot, start, end;
	if (!value(0, entries))
		return reject("File", "readValue");
	if (n < 0 || n >= entries)
		return reject("ResourceCluster", "ReadBinaryByResourceCluster");
	long long slotAt = 4 * (1LL + n);
	if (slotAt > kFilePositionLimit)
		return reject("File", "fileSeek");
	if (!value(slotAt, slot))
		return reject("File", "readValue");
	long long offsetAt = 4 * (1LL + entries + slot);
	if (offsetAt > kFilePositionLimit)
		return reject("File", "fileSeek");
	if (!value(offsetAt, start) || !value(offsetAt + 4, end))
		return reject("File", "readValue");
	long long length = end - start;
	if (length < 32 || length % 16 != 0)
		return reject("ResourceCluster", "ReadBinaryByResourceCluster");
	if (start + length > static_cast<long long>(size))
		return reject("File", "fileRead");

	std::vector<unsigned char> block(file + start, file + start + length);
	DecipherClusterEntry(block.data(), static_cast<int>(length));
	long long payload = 0;
	for (long long i = length - 17; i > 0; i--)
		if (block[i] == 255) {
			payload = i;
			break;
		}
	block.resize(payload);
	return {true, nullptr, nullptr, block};
}

// What the read in progress holds, and the report that ended it.
bool reading = false;
jmp_buf escape;
std::vector<FILE *> openStreams;
std::vector<void *> claimed;
std::string reportedStem;
std::string reportedFunction;
autoList<unsigned char> *readResult;

} // namespace

extern "C" {
FILE *__real_fopen(const char *path, const char *mode);
int __real_fclose(FILE *fp);
void *__real__Z8memAlloci(int size);

FILE *__wrap_fopen(const char *path, const char *mode)
{
	FILE *fp = __real_fopen(path, mode);
	if (reading && fp)
		openStreams.push_back(fp);
	return fp;
}

int __wrap_fclose(FILE *fp)
{
	openStreams.erase(std::remove(openStreams.begin(), openStreams.end(), fp), openStreams.end());
	return __real_fclose(fp);
}

// memAlloc
void *__wrap__Z8memAlloci(int size)
{
	void *p = __real__Z8memAlloci(size);
	if (reading)
		claimed.push_back(p);
	return p;
}

// error2
[[noreturn]] void __wrap__Z6error2PKciS0_(const char *stem, int line, const char *function)
{
	if (!reading) {
		fprintf(stderr, "cluster_fuzz: fatal report outside a read: %s (%d) %s\n", stem, line, function);
		abort();
	}
	reading = false;
	reportedStem = stem;
	reportedFunction = function;
	longjmp(escape, 1);
}
}

// Reads entry n; true with readResult set, or false with the report noted
// and everything the read held released.
static bool readEntry(int n)
{
	openStreams.clear();
	claimed.clear();
	readResult = nullptr;
	reading = true;
	if (setjmp(escape) == 0) {
		readResult = ReadBinaryByResourceCluster(clusterPath.c_str(), n);
		reading = false;
		return true;
	}
	for (FILE *fp : openStreams)
		__real_fclose(fp);
	for (void *p : claimed)
		memFree(p);
	return false;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	char folder[] = "/tmp/hurlbat-cluster-fuzz-XXXXXX";
	if (!mkdtemp(folder))
		abort();
	clusterFolder = folder;
	clusterPath = clusterFolder + "/fuzz.grp";
	atexit(removeClusterFolder);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1 || size > 65536)
		return 0;
	int n = data[0] - 2;
	FILE *fp = fopen(clusterPath.c_str(), "wb");
	if (!fp || fwrite(data + 1, 1, size - 1, fp) != size - 1 || fclose(fp) != 0)
		abort();

	Verdict verdict = model(data + 1, size - 1, n);
	bool read = readEntry(n);
	if (read != verdict.accepted) {
		fprintf(stderr, "cluster_fuzz: entry %d: the reader %s, the rules say %s %s\n", n,
			read ? "accepted it" : reportedFunction.c_str(), verdict.accepted ? "accept" : verdict.stem,
			verdict.accepted ? "" : verdict.function);
		abort();
	}
	if (!read) {
		if (reportedStem != verdict.stem || reportedFunction != verdict.function) {
			fprintf(stderr, "cluster_fuzz: entry %d: reported %s %s, expected %s %s\n", n,
				reportedStem.c_str(), reportedFunction.c_str(), verdict.stem, verdict.function);
			abort();
		}
		return 0;
	}
	if (readResult->count != static_cast<int>(verdict.payload.size()))
		abort();
	if (readResult->count > 0 && memcmp(readResult->buffer, verdict.payload.data(), readResult->count) != 0)
		abort();
	delete readResult;
	return 0;
}
