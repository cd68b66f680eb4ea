// Camellia through libcrypto's EVP interface, and the two cluster keys.
// Called by the cluster reader (ResourceCluster) and by the packing tool.
//
// Each key schedule keeps four prepared contexts (block-wise and chained, in
// both directions), so deciphering an entry costs one library call per pass
// over the entry, whatever its length, and the key schedule is made once.
#include "resource/ClusterCipher.h"

#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "core/System.h"

struct ClusterCipher_st {
	EVP_CIPHER_CTX *blockEnc;
	EVP_CIPHER_CTX *blockDec;
	EVP_CIPHER_CTX *chainEnc;
	EVP_CIPHER_CTX *chainDec;
};

// The cipher implementations, fetched from the default provider once.
static EVP_CIPHER *fetchCipher(int keyBytes, int chained)
{
	static EVP_CIPHER *fetched[2][2];
	static const char *const names[2][2] = {{"CAMELLIA-128-ECB", "CAMELLIA-128-CBC"},
						{"CAMELLIA-256-ECB", "CAMELLIA-256-CBC"}};
	int wide = keyBytes == 32;
	if (!fetched[wide][chained]) {
		fetched[wide][chained] = EVP_CIPHER_fetch(nullptr, names[wide][chained], nullptr);
		if (!fetched[wide][chained])
			error2("ClusterCipher", __LINE__, "EVP_CIPHER_fetch");
	}
	return fetched[wide][chained];
}

static EVP_CIPHER_CTX *prepareContext(const unsigned char *key, int keyBytes, int chained, int encrypt)
{
	EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
	if (!ctx)
		error2("ClusterCipher", __LINE__, "EVP_CIPHER_CTX_new");
	if (EVP_CipherInit_ex2(ctx, fetchCipher(keyBytes, chained), key, nullptr, encrypt, nullptr) != 1)
		error2("ClusterCipher", __LINE__, "EVP_CipherInit_ex2");
	if (EVP_CIPHER_CTX_set_padding(ctx, 0) != 1)
		error2("ClusterCipher", __LINE__, "EVP_CIPHER_CTX_set_padding");
	return ctx;
}

ClusterCipher_st *CreateClusterCipher(const unsigned char *key, int keyBytes)
{
	if (!key)
		error2("ClusterCipher", __LINE__, "CreateClusterCipher");
	if (keyBytes != 16 && keyBytes != 32)
		error2("ClusterCipher", __LINE__, "CreateClusterCipher");
	ClusterCipher_st *cipher = static_cast<ClusterCipher_st *>(memAlloc(sizeof(ClusterCipher_st)));
	cipher->blockEnc = prepareContext(key, keyBytes, 0, 1);
	cipher->blockDec = prepareContext(key, keyBytes, 0, 0);
	cipher->chainEnc = prepareContext(key, keyBytes, 1, 1);
	cipher->chainDec = prepareContext(key, keyBytes, 1, 0);
	return cipher;
}

// One pass of a prepared context over whole blocks, in place.
static void runPass(EVP_CIPHER_CTX *ctx, unsigned char *data, int blocks)
{
	if (!data)
		error2("ClusterCipher", __LINE__, "EVP_CipherUpdate");
	if (blocks < 0 || blocks > kSizeLimit / kClusterBlock)
		error2("ClusterCipher", __LINE__, "EVP_CipherUpdate");
	if (blocks == 0)
		return;
	int length = blocks * kClusterBlock;
	int written = 0;
	if (EVP_CipherUpdate(ctx, data, &written, data, length) != 1)
		error2("ClusterCipher", __LINE__, "EVP_CipherUpdate");
	// Padding is off and only whole blocks go in, so nothing is held back.
	if (written != length)
		error2("ClusterCipher", __LINE__, "EVP_CipherUpdate");
}

// Starts a new chain on a chained context; the key schedule stays.
static void restartChain(EVP_CIPHER_CTX *ctx, const unsigned char *iv)
{
	unsigned char start[kClusterBlock];
	memcpy(start, iv, kClusterBlock);
	if (EVP_CipherInit_ex2(ctx, nullptr, nullptr, start, -1, nullptr) != 1)
		error2("ClusterCipher", __LINE__, "EVP_CipherInit_ex2");
}

void ClusterEncryptBlocks(ClusterCipher_st *cipher, unsigned char *data, int blocks)
{
	if (!cipher)
		error2("ClusterCipher", __LINE__, "ClusterEncryptBlocks");
	runPass(cipher->blockEnc, data, blocks);
}

void ClusterDecryptBlocks(ClusterCipher_st *cipher, unsigned char *data, int blocks)
{
	if (!cipher)
		error2("ClusterCipher", __LINE__, "ClusterDecryptBlocks");
	runPass(cipher->blockDec, data, blocks);
}

void ClusterEncryptChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks)
{
	if (!cipher || !iv)
		error2("ClusterCipher", __LINE__, "ClusterEncryptChain");
	restartChain(cipher->chainEnc, iv);
	runPass(cipher->chainEnc, data, blocks);
}

void ClusterDecryptChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks)
{
	if (!cipher || !iv)
		error2("ClusterCipher", __LINE__, "ClusterDecryptChain");
	restartChain(cipher->chainDec, iv);
	runPass(cipher->chainDec, data, blocks);
}

// ---------------------------------------------------------------- keys

// One block enciphered under a 128-bit key that is used only this once.
static void encryptOnce(const unsigned char *key, unsigned char *block)
{
	EVP_CIPHER_CTX *ctx = prepareContext(key, 16, 0, 1);
	runPass(ctx, block, 1);
	EVP_CIPHER_CTX_free(ctx);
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
