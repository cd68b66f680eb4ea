// Camellia through libcrypto's block functions, and the two cluster keys.
// Called by the cluster reader (ResourceCluster) and by the packing tool.
//
// Each key schedule is made once and kept; a chained pass over an entry is
// one library call, whatever its length.
#include "resource/ClusterCipher.h"

// The plain block functions: the library's cipher objects would first set
// up its whole algorithm catalogue, which costs more memory and start-up
// time than the game's deciphering itself. They are marked as old in the
// library's headers, not going away.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <cstring>
#include <openssl/camellia.h>
#include <openssl/crypto.h>

#include "core/System.h"

struct ClusterCipher_st {
	CAMELLIA_KEY key; // one schedule serves both directions
};

static void checkPass(const unsigned char *data, int blocks)
{
	if (!data)
		error2("ClusterCipher", __LINE__, "ClusterCipherPass");
	if (blocks < 0 || blocks > kSizeLimit / kClusterBlock)
		error2("ClusterCipher", __LINE__, "ClusterCipherPass");
}

ClusterCipher_st *CreateClusterCipher(const unsigned char *key, int keyBytes)
{
	if (!key)
		error2("ClusterCipher", __LINE__, "CreateClusterCipher");
	if (keyBytes != 16 && keyBytes != 32)
		error2("ClusterCipher", __LINE__, "CreateClusterCipher");
	ClusterCipher_st *cipher = static_cast<ClusterCipher_st *>(memAlloc(sizeof(ClusterCipher_st)));
	if (Camellia_set_key(key, keyBytes * 8, &cipher->key) != 0)
		error2("ClusterCipher", __LINE__, "Camellia_set_key");
	return cipher;
}

void ClusterEncryptBlocks(ClusterCipher_st *cipher, unsigned char *data, int blocks)
{
	if (!cipher)
		error2("ClusterCipher", __LINE__, "ClusterEncryptBlocks");
	checkPass(data, blocks);
	for (int i = 0; i < blocks; i++)
		Camellia_encrypt(data + i * kClusterBlock, data + i * kClusterBlock, &cipher->key);
}

void ClusterDecryptBlocks(ClusterCipher_st *cipher, unsigned char *data, int blocks)
{
	if (!cipher)
		error2("ClusterCipher", __LINE__, "ClusterDecryptBlocks");
	checkPass(data, blocks);
	for (int i = 0; i < blocks; i++)
		Camellia_decrypt(data + i * kClusterBlock, data + i * kClusterBlock, &cipher->key);
}

// The chaining value is copied first: it may lie inside data.
static void runChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks, int direction)
{
	checkPass(data, blocks);
	if (blocks == 0)
		return;
	unsigned char chain[kClusterBlock];
	memcpy(chain, iv, kClusterBlock);
	Camellia_cbc_encrypt(data, data, static_cast<size_t>(blocks) * kClusterBlock, &cipher->key, chain, direction);
}

void ClusterEncryptChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks)
{
	if (!cipher || !iv)
		error2("ClusterCipher", __LINE__, "ClusterEncryptChain");
	runChain(cipher, iv, data, blocks, CAMELLIA_ENCRYPT);
}

void ClusterDecryptChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks)
{
	if (!cipher || !iv)
		error2("ClusterCipher", __LINE__, "ClusterDecryptChain");
	runChain(cipher, iv, data, blocks, CAMELLIA_DECRYPT);
}

// ---------------------------------------------------------------- keys

// One block enciphered under a 128-bit key that is used only this once.
static void encryptOnce(const unsigned char *key, unsigned char *block)
{
	CAMELLIA_KEY schedule;
	if (Camellia_set_key(key, 128, &schedule) != 0)
		error2("ClusterCipher", __LINE__, "Camellia_set_key");
	Camellia_encrypt(block, block, &schedule);
	OPENSSL_cleanse(&schedule, sizeof schedule);
}

void BuildOuterClusterKey(unsigned char key[32])
{
	// The work area starts from a fixed pattern; each round enciphers one
	// half under the other half as key and then disturbs two bytes, so the
	// final 32 bytes appear nowhere in the program.
	unsigned char work[32];
	for (int i = 0; i < 32; i++)
		work[i] = static_cast<unsigned char>((i * 0x3b + 0x91) ^ (0xa7 >> (i & 7)));
	for (int round = 0; round < 12; round++) {
		unsigned char *keyHalf = work + (round & 1 ? 16 : 0);
		unsigned char *textHalf = work + (round & 1 ? 0 : 16);
		encryptOnce(keyHalf, textHalf);
		work[(round * 7 + 3) & 31] ^= static_cast<unsigned char>(round * 0x1d + 0x47);
		work[(round * 13 + 10) & 31] += static_cast<unsigned char>(0x6c - round);
	}
	memcpy(key, work, 32);
	OPENSSL_cleanse(work, sizeof work);
}

void BuildInnerClusterKey(unsigned char key[16])
{
	// Volatile, so the compiler cannot merge the stores back into one
	// 16-byte constant.
	volatile unsigned char *k = key;
	k[9] = 0x5e;
	k[2] = 0xc1;
	k[14] = 0x07;
	k[5] = 0x9a;
	k[0] = 0x3d;
	k[11] = 0xe4;
	k[7] = 0x62;
	k[3] = 0x18;
	k[15] = 0xab;
	k[6] = 0x4f;
	k[12] = 0xd0;
	k[1] = 0x73;
	k[10] = 0x2c;
	k[4] = 0xb5;
	k[13] = 0x96;
	k[8] = 0x01;
}

ClusterCipher_st *OuterClusterCipher()
{
	static ClusterCipher_st *cipher = nullptr;
	if (!cipher) {
		unsigned char key[32];
		BuildOuterClusterKey(key);
		cipher = CreateClusterCipher(key, 32);
		OPENSSL_cleanse(key, sizeof key);
	}
	return cipher;
}

ClusterCipher_st *InnerClusterCipher()
{
	static ClusterCipher_st *cipher = nullptr;
	if (!cipher) {
		unsigned char key[16];
		BuildInnerClusterKey(key);
		cipher = CreateClusterCipher(key, 16);
		OPENSSL_cleanse(key, sizeof key);
	}
	return cipher;
}
