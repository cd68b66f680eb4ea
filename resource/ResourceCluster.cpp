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

// Seeks to table value number index (the entry count being value 0). A
// damaged count or slot can put that value beyond any position the file
// layer can reach; the position is worked out wide so it cannot wrap round
// onto some other part of the file.
static void seekTableValue(FILE *fp, long long index)
{
	long long position = 4 * index;
	if (position > kSizeLimit)
		error2("ResourceCluster", __LINE__, "fileSeek");
	fileSeek(fp, static_cast<int>(position));
}

// How many bytes the file holds from position start on (at most the limit).
static int bytesFrom(FILE *fp, int start)
{
	if (fseeko(fp, 0, SEEK_END) != 0)
		error2("ResourceCluster", __LINE__, "fileSeek");
	long long size = ftello(fp);
	if (size < 0)
		error2("ResourceCluster", __LINE__, "fileSeek");
	long long present = size - start;
	if (present < 0)
		return 0;
	return present > kSizeLimit ? kSizeLimit : static_cast<int>(present);
}

autoList<unsigned char> *ReadBinaryByResourceCluster(const char *path, int n)
{
	FILE *fp = fileOpen(path, "rb");
	int entries = readValue(fp);
	if (n < 0 || n >= entries)
		error2("ResourceCluster", __LINE__, "ReadBinaryByResourceCluster");
	seekTableValue(fp, 1LL + n);
	int slot = readValue(fp);
	seekTableValue(fp, 1LL + entries + slot);
	int start = readValue(fp);
	int end = readValue(fp);

	int length = end - start;
	if (length < 2 * kClusterBlock)
		error2("ResourceCluster", __LINE__, "ReadBinaryByResourceCluster");
	if (length % kClusterBlock != 0)
		error2("ResourceCluster", __LINE__, "ReadBinaryByResourceCluster");

	int present = bytesFrom(fp, start);
	fileSeek(fp, start);
	if (length > present) {
		// The block runs past the end of the file, so the read comes up
		// short. Make it into a buffer sized for what is really there, so
		// that a damaged offset cannot claim gigabytes first.
		unsigned char *rest = static_cast<unsigned char *>(memAlloc(present + 1));
		fileRead(fp, rest, present + 1);
		// Reached only when the file grew meanwhile; the block is still short.
		error2("ResourceCluster", __LINE__, "fileRead");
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
