// hurlbat-pack: packs the files named in a development list into a
// resource cluster file that the game reads instead of the loose files.
//
//     hurlbat-pack LIST OUTPUT
//
// The build runs it in the game's working folder, so the entry paths of the
// list (written as the game reads them, relative to that folder, with
// Windows-style backslashes allowed) name the same files for both. Bad
// input ends with a message on stderr and exit code 1 (2 for a wrong
// command line); the output is written under a temporary name and renamed
// only when complete, so a failed run never leaves a damaged cluster file
// that the game would pick up.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/System.h"
#include "resource/File.h"
#include "tools/pack/ClusterPack.h"

namespace {

const char *const kTool = "hurlbat-pack";

// The whole content of a file, or false with the system's reason.
bool readWhole(const std::string &path, std::string &bytes, std::string &reason)
{
	FILE *fp = fopen(nativePath(path.c_str()), "rb");
	if (!fp) {
		reason = strerror(errno);
		return false;
	}
	bytes.clear();
	char chunk[65536];
	for (;;) {
		size_t got = fread(chunk, 1, sizeof chunk, fp);
		bytes.append(chunk, got);
		if (bytes.size() > static_cast<size_t>(kSizeLimit)) {
			fclose(fp);
			reason = "larger than 2,100,000,000 bytes";
			return false;
		}
		if (got < sizeof chunk)
			break;
	}
	if (ferror(fp)) {
		reason = strerror(errno);
		fclose(fp);
		return false;
	}
	fclose(fp);
	return true;
}

bool writeWhole(const std::string &path, const std::string &bytes, std::string &reason)
{
	std::string part = path + ".part";
	FILE *fp = fopen(part.c_str(), "wb");
	if (!fp) {
		reason = strerror(errno);
		return false;
	}
	bool written = fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size() && fflush(fp) == 0 &&
		       fsync(fileno(fp)) == 0;
	if (!written)
		reason = strerror(errno);
	if (fclose(fp) != 0 && written) {
		reason = strerror(errno);
		written = false;
	}
	if (written && rename(part.c_str(), path.c_str()) != 0) {
		reason = strerror(errno);
		written = false;
	}
	if (!written)
		remove(part.c_str());
	return written;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 3) {
		fprintf(stderr, "usage: %s LIST OUTPUT\n", kTool);
		return 2;
	}
	std::string listPath = argv[1];
	std::string outputPath = argv[2];

	std::string listText;
	std::string reason;
	if (!readWhole(listPath, listText, reason)) {
		fprintf(stderr, "%s: cannot read the list '%s': %s\n", kTool, listPath.c_str(), reason.c_str());
		return 1;
	}
	std::vector<int> lineNumbers;
	std::vector<std::string> paths = ParseDevelopmentList(listText, &lineNumbers);
	if (paths.empty()) {
		fprintf(stderr, "%s: the list '%s' names no entries\n", kTool, listPath.c_str());
		return 1;
	}

	std::vector<std::string> payloads(paths.size());
	for (size_t i = 0; i < paths.size(); i++) {
		if (!readWhole(paths[i], payloads[i], reason)) {
			fprintf(stderr, "%s: %s:%d: cannot read entry %zu '%s': %s\n", kTool, listPath.c_str(),
				lineNumbers[i], i, paths[i].c_str(), reason.c_str());
			return 1;
		}
	}

	std::string file;
	if (!PackCluster(payloads, file, reason)) {
		fprintf(stderr, "%s: %s: %s\n", kTool, listPath.c_str(), reason.c_str());
		return 1;
	}
	if (!writeWhole(outputPath, file, reason)) {
		fprintf(stderr, "%s: cannot write '%s': %s\n", kTool, outputPath.c_str(), reason.c_str());
		return 1;
	}
	return 0;
}
