// Building resource cluster files: the work of the packing tool
// (hurlbat-pack), kept apart from its command line so that the tests and
// the benchmark can pack entries in memory.
#pragma once

#include <string>
#include <vector>

// The bytes of a cluster file holding payloads as entries 0, 1, 2, ...
// Entries with identical bytes share one data block. The same payloads
// always give the same bytes. Returns false with a message in error when
// the file would break the format's limits.
bool PackCluster(const std::vector<std::string> &payloads, std::string &file, std::string &error);

// The enciphered block of one payload, as PackCluster stores it. seed
// chooses the filler and trailer bytes.
std::string PackClusterBlock(const std::string &payload, unsigned int seed);

// The entry paths of a development list: one per line, blank lines and
// lines starting with ';' skipped, the CR of a CR LF line end dropped.
// lineNumbers receives the line on which each path stands.
std::vector<std::string> ParseDevelopmentList(const std::string &text, std::vector<int> *lineNumbers);
