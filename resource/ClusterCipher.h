// The block cipher behind the resource cluster files, and the two keys that
// every cluster entry is enciphered with.
//
// The game's cluster reader (ResourceCluster) and the packing tool
// (tools/pack) both come here, so the keys and the cipher calls exist in one
// place only. The cipher is Camellia from libcrypto, through its block
// functions; a ClusterCipher_st holds one key schedule for both directions
// and every call works on whole 16-byte blocks in place.
// Failures of the library are fatal with the stem ClusterCipher.
#pragma once

constexpr int kClusterBlock = 16;

struct ClusterCipher_st;

// A key schedule for a 16-byte (128-bit) or 32-byte (256-bit) key. It lives
// for the rest of the run.
ClusterCipher_st *CreateClusterCipher(const unsigned char *key, int keyBytes);

// blocks consecutive blocks at data, each enciphered or deciphered on its
// own (electronic code book).
void ClusterEncryptBlocks(ClusterCipher_st *cipher, unsigned char *data, int blocks);
void ClusterDecryptBlocks(ClusterCipher_st *cipher, unsigned char *data, int blocks);

// Cipher block chaining over blocks blocks, starting from the chaining value
// iv (16 bytes, read before data is touched, so it may lie inside data).
void ClusterEncryptChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks);
void ClusterDecryptChain(ClusterCipher_st *cipher, const unsigned char *iv, unsigned char *data, int blocks);

// The two cluster keys, built by code every time they are asked for: the
// outer key (32 bytes) by a derivation that runs the cipher over a work
// area, the inner key (16 bytes) from single byte stores.
void BuildOuterClusterKey(unsigned char key[32]);
void BuildInnerClusterKey(unsigned char key[16]);

// The key schedules of the two keys, made on first use.
ClusterCipher_st *OuterClusterCipher();
ClusterCipher_st *InnerClusterCipher();
