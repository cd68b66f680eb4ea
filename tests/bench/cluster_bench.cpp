// The cost of reading one 4 MB entry out of a cluster file (open, tables,
// read, five cipher passes, end-marker scan), beside the bare cost of the
// same five passes made with libcrypto's EVP calls on one buffer. The first
// should stay close to the second: the cipher is the work, the rest is
// overhead.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/System.h"
#include "resource/ResourceCluster.h"
#include "tools/pack/ClusterPack.h"

namespace {

const int kPayload = 4 * 1024 * 1024;

std::string payload()
{
	std::string bytes(kPayload, '\0');
	for (int i = 0; i < kPayload; i++)
		bytes[i] = static_cast<char>(i * 31 + (i >> 9));
	return bytes;
}

// A cluster file with one 4 MB entry, removed at the end of the run.
struct ClusterOnDisk {
	std::string path;
	ClusterOnDisk()
	{
		char name[] = "/tmp/hurlbat-cluster-bench-XXXXXX";
		int fd = mkstemp(name);
		if (fd < 0)
			abort();
		close(fd);
		path = name;
		std::string file, error;
		if (!PackCluster({payload()}, file, error))
			abort();
		FILE *fp = fopen(name, "wb");
		if (!fp || fwrite(file.data(), 1, file.size(), fp) != file.size() || fclose(fp) != 0)
			abort();
	}
	~ClusterOnDisk() { remove(path.c_str()); }
};

void ReadClusterEntry(benchmark::State &state)
{
	ClusterOnDisk cluster;
	for (auto _ : state) {
		autoList<unsigned char> *entry = ReadBinaryByResourceCluster(cluster.path.c_str(), 0);
		benchmark::DoNotOptimize(entry->buffer);
		delete entry;
	}
	state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPayload));
}
BENCHMARK(ReadClusterEntry)->Unit(benchmark::kMillisecond);

EVP_CIPHER_CTX *context(const char *name, const unsigned char *key, int encrypt)
{
	EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
	EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
	if (!cipher || !ctx || EVP_CipherInit_ex2(ctx, cipher, key, nullptr, encrypt, nullptr) != 1)
		abort();
	EVP_CIPHER_CTX_set_padding(ctx, 0);
	EVP_CIPHER_free(cipher);
	return ctx;
}

void pass(EVP_CIPHER_CTX *ctx, const unsigned char *iv, unsigned char *data, int length)
{
	int written = 0;
	if (iv && EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv, -1, nullptr) != 1)
		abort();
	if (EVP_CipherUpdate(ctx, data, &written, data, length) != 1)
		abort();
}

void BareCipherPasses(benchmark::State &state)
{
	unsigned char key[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
	unsigned char iv[16] = {};
	EVP_CIPHER_CTX *outer = context("CAMELLIA-256-CBC", key, 0);
	EVP_CIPHER_CTX *blocks = context("CAMELLIA-128-ECB", key, 1);
	EVP_CIPHER_CTX *chain = context("CAMELLIA-128-CBC", key, 1);
	std::string buffer = payload() + std::string(32, '\0');
	unsigned char *data = reinterpret_cast<unsigned char *>(buffer.data());
	int length = static_cast<int>(buffer.size()) / 16 * 16;
	for (auto _ : state) {
		pass(outer, iv, data, length);
		pass(blocks, nullptr, data, length);
		pass(chain, iv, data, length);
		pass(chain, iv, data, length);
		pass(outer, iv, data, length);
		benchmark::DoNotOptimize(data);
	}
	state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPayload));
	EVP_CIPHER_CTX_free(outer);
	EVP_CIPHER_CTX_free(blocks);
	EVP_CIPHER_CTX_free(chain);
}
BENCHMARK(BareCipherPasses)->Unit(benchmark::kMillisecond);

} // namespace
