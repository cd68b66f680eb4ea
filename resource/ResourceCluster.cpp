// Reading one entry out of a resource cluster file, and the layered cipher
// of a cluster block. The resource tables (Resource) call the reader; the
// packing tool calls EncipherClusterEntry. See ResourceCluster.h for the
// layout.
//
// A block goes through five passes when it is read: the outer key undoes a
// ring of chaining (the chain of the first block starts from the deciphered
// last block), the inner key enciphers every block on its own and then
// chains the whole block twice, each chain starting from the current last
// block, and the outer ring is undone once more. Each pass is one or two
// calls of the cipher over the whole block, never one call per 16 bytes.
#include "resource/ResourceCluster.h"

#include <cstdio>
#include <cstring>

#include "core/System.h"
#include "resource/ClusterCipher.h"
#include "resource/File.h"

// The trailer: the last 16 bytes of a deciphered block, not part of the entry.
constexpr int kTrailer = kClusterBlock;
constexpr int kEndMarker = 255;

// Undoes a ring chain: every block i from the last down to 1 becomes
// D(block i) XOR the old block i - 1, then block 0 becomes D(block 0) XOR
// the new last block. Blocks 1..B-1 are plain chained deciphering with the
// old block 0 as start; block 0 follows on its own.
static void unchainRing(ClusterCipher_st *cipher, unsigned char *data, int blocks)
{
	ClusterDecryptChain(cipher, data, data + kClusterBlock, blocks - 1);
	ClusterDecryptChain(cipher, data + (blocks - 1) * kClusterBlock, data, 1);
}

// Makes a ring chain: chained enciphering of all blocks, starting from the
// current last block. The inverse of unchainRing.
static void chainRing(ClusterCipher_st *cipher, unsigned char *data, int blocks)
{
	ClusterEncryptChain(cipher, data + (blocks - 1) * kClusterBlock, data, blocks);
}

void DecipherClusterEntry(unsigned char *buffer, int length)
{
	if (!buffer)
		error2("ResourceCluster", __LINE__, "DecipherClusterEntry");
	if (length < 2 * kClusterBlock || length % kClusterBlock != 0)
		error2("ResourceCluster", __LINE__, "DecipherClusterEntry");
	int blocks = length / kClusterBlock;
	ClusterCipher_st *outer = OuterClusterCipher();
	ClusterCipher_st *inner = InnerClusterCipher();
	unchainRing(outer, buffer, blocks);
	ClusterEncryptBlocks(inner, buffer, blocks);
	chainRing(inner, buffer, blocks);
	chainRing(inner, buffer, blocks);
	unchainRing(outer, buffer, blocks);
}

void EncipherClusterEntry(unsigned char *buffer, int length)
{
	if (!buffer)
		error2("ResourceCluster", __LINE__, "EncipherClusterEntry");
	if (length < 2 * kClusterBlock || length % kClusterBlock != 0)
		error2("ResourceCluster", __LINE__, "EncipherClusterEntry");
	int blocks = length / kClusterBlock;
	ClusterCipher_st *outer = OuterClusterCipher();
	ClusterCipher_st *inner = InnerClusterCipher();
	chainRing(outer, buffer, blocks);
	unchainRing(inner, buffer, blocks);
	unchainRing(inner, buffer, blocks);
	ClusterDecryptBlocks(inner, buffer, blocks);
	chainRing(outer, buffer, blocks);
}

autoList<unsigned char> *ReadBinaryByResourceCluster(const char *path, int n)
{
	fileAwaitClusterEntry(path, n);
	FILE *fp = fileOpen(path, "rb");
	int entries = readValue(fp);
	if (n < 0 || n >= entries)
		error2("ResourceCluster", __LINE__, "ReadBinaryByResourceCluster");
	// Table positions are worked out wide: a damaged count or slot can
	// name a place beyond any file, and the file layer refuses to go there
	// rather than wrap round onto some other part of this one.
	fileSeek(fp, 4 * (1LL + n));
	int slot = readValue(fp);
	fileSeek(fp, 4 * (1LL + entries + slot));
	int start = readValue(fp);
	int end = readValue(fp);

	int length = end - start;
	if (length < 2 * kClusterBlock)
		error2("ResourceCluster", __LINE__, "ReadBinaryByResourceCluster");
	if (length % kClusterBlock != 0)
		error2("ResourceCluster", __LINE__, "ReadBinaryByResourceCluster");

	long long present = fileLength(fp) - start;
	fileSeek(fp, start);
	if (length > present) {
		// The block runs past the end of the file, so the read comes up
		// short. Make it into a buffer sized for what is really there, so
		// that a damaged offset cannot claim gigabytes first.
		int room = present > 0 ? static_cast<int>(present) : 0;
		unsigned char *rest = static_cast<unsigned char *>(memAlloc(room + 1));
		fileRead(fp, rest, room + 1);
		// Reached only when the file grew meanwhile: read the block as usual.
		memFree(rest);
		fileSeek(fp, start);
	}
	unsigned char *buffer = static_cast<unsigned char *>(memAlloc(length));
	fileRead(fp, buffer, length);
	fileClose(fp);

	DecipherClusterEntry(buffer, length);

	// The payload ends at the last 255 before the trailer; the filler after
	// it holds none.
	int payload = 0;
	for (int i = length - kTrailer - 1; i > 0; i--) {
		if (buffer[i] == kEndMarker) {
			payload = i;
			break;
		}
	}
	return new autoList<unsigned char>(buffer, payload);
}
