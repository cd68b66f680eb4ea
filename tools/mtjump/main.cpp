// mtjump: writes the generator's warm-up jump polynomial.
//
//   mtjump FILE          write the polynomial to FILE (core/mt19937_jump.inc)
//   mtjump --check FILE  exit 1 unless FILE holds exactly what would be written
//
// The polynomial is x^(s - 1) modulo the generator's characteristic
// polynomial, where s is the number of word steps that the warm-up's
// discarded draws take from a fresh seeding; the game takes the last step
// itself. The build runs the check as a test.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/mt19937.h"
#include "tools/mtjump/JumpPoly.h"

static std::string render(const std::vector<uint32_t> &words, uint64_t steps)
{
	std::string out;
	char line[400];
	snprintf(line, sizeof line,
		 "// Written by tools/mtjump; do not edit. x^%llu modulo the characteristic\n"
		 "// polynomial of the generator, lowest coefficient first: the word steps of\n"
		 "// %d draws from a fresh seeding, less the one the game takes itself.\n",
		 static_cast<unsigned long long>(steps - 1), kMtWarmUpDraws);
	out += line;
	for (size_t i = 0; i < words.size(); i++) {
		snprintf(line, sizeof line, "%s0x%08xu,%s", i % 8 == 0 ? "\t" : " ", words[i],
			 i % 8 == 7 ? "\n" : "");
		out += line;
	}
	return out;
}

static std::string readAll(const char *path)
{
	std::string bytes;
	FILE *f = fopen(path, "rb");
	if (!f)
		return bytes;
	char buffer[65536];
	size_t n;
	while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
		bytes.append(buffer, n);
	fclose(f);
	return bytes;
}

int main(int argc, char **argv)
{
	bool check = argc == 3 && strcmp(argv[1], "--check") == 0;
	if (!(argc == 2 || check)) {
		fprintf(stderr, "usage: mtjump FILE | mtjump --check FILE\n");
		return 2;
	}
	const char *path = argv[argc - 1];
	uint64_t steps = MtWordStepsForDraws(kMtWarmUpDraws);
	std::string text = render(MtJumpPolynomial(MtCharacteristicPolynomial(), steps - 1), steps);
	if (check) {
		if (readAll(path) != text) {
			fprintf(stderr, "mtjump: %s is not what the tool writes; run: mtjump %s\n", path, path);
			return 1;
		}
		return 0;
	}
	FILE *f = fopen(path, "wb");
	if (!f || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) {
		fprintf(stderr, "mtjump: cannot write %s\n", path);
		return 1;
	}
	return 0;
}
