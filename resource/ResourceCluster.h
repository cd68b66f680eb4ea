// Resource cluster files: all entries of one resource table packed into one
// file, each entry enciphered on its own.
//
// The resource tables (Resource) read every entry through
// ReadBinaryByResourceCluster when the cluster files are present. The
// packing tool (tools/pack) makes the files with EncipherClusterEntry, the
// exact inverse of DecipherClusterEntry.
//
// File layout, every value a 32-bit little-endian number of at most
// 2,100,000,000: the entry count N; N slots (entry i's data block is block
// slot[i], so entries may share one block); M + 1 file offsets, block s
// lying from offset s up to offset s + 1; then the blocks. A block is at
// least 32 bytes, a multiple of 16, and deciphers to the payload, one byte
// 255, filler without any 255, and a 16-byte trailer.
#pragma once

#include "core/autoList.h"

// The payload of entry n of the cluster file at path, in a new list whose
// buffer (from memAlloc) keeps the whole block's size.
autoList<unsigned char> *ReadBinaryByResourceCluster(const char *path, int n);

// Deciphers or enciphers the length bytes of one block in place. length is
// at least 32 and a multiple of 16.
void DecipherClusterEntry(unsigned char *buffer, int length);
void EncipherClusterEntry(unsigned char *buffer, int length);
