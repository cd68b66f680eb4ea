// Reading the command line against the table of options in
// core/Options.def. Nothing here starts the game: core/Entry.cpp calls
// ReadCommandLine first, and start-up asks OptionGiven what was chosen.
#include "core/CommandLine.h"

#include <cstring>

#include "core/Version.h"

namespace {

// One row of core/Options.def; the name is written without its dashes.
struct Option_st {
	const char *name;
	const char *argument; // "" for an option without one
	const char *help;
};

// Rows keep the order of core/Options.def, which fixes both the usage text order and each option's
// index into given and arguments.
const Option_st kOptions[] = {
#define HURLBAT_OPTION(name, argument, help) {name, argument, help},
#include "core/Options.def"
#undef HURLBAT_OPTION
};
constexpr int kOptionCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);

// Argument position of the option's last appearance, 0 when absent; argv[0] is never read, so 0
// stays free.
int given[kOptionCount];
const char *arguments[kOptionCount];

// Lengths must match first, so no prefix matches: "ver" does not find "version".
int findOption(const char *name, size_t length)
{
	for (int i = 0; i < kOptionCount; i++)
		if (strlen(kOptions[i].name) == length && strncmp(kOptions[i].name, name, length) == 0)
			return i;
	return -1;
}

int refuse(FILE *err, const char *reason, const char *what)
{
	fprintf(err, "hurlbat: %s '%s'\n", reason, what);
	PrintUsage(err);
	return kUsageExitCode;
}

} // namespace

void PrintUsage(FILE *to)
{
	fprintf(to, "Usage: hurlbat [OPTION]...\n");
	fprintf(to, "A baseball duel against the computer, played with the mouse.\n\n");
	for (const Option_st &o : kOptions) {
		char left[64];
		snprintf(left, sizeof left, "--%s%s%s", o.name, o.argument[0] ? " " : "", o.argument);
		fprintf(to, "  %-22s %s\n", left, o.help);
	}
}

int ReadCommandLine(int argc, const char *const *argv, FILE *out, FILE *err)
{
	// Cleared so that a second call keeps nothing from the first.
	memset(given, 0, sizeof given);
	memset(arguments, 0, sizeof arguments);
	for (int a = 1; a < argc; a++) {
		const char *text = argv[a];
		// A bare word, "-x", "-" and "--" are all refused; a leading dash only picks the wording.
		if (strncmp(text, "--", 2) != 0 || text[2] == '\0')
			return refuse(err, text[0] == '-' ? "unknown option" : "unexpected argument", text);
		const char *name = text + 2;
		const char *equals = strchr(name, '=');
		// For "--zoom=2" the name searched is "zoom", length 4.
		size_t length = equals ? static_cast<size_t>(equals - name) : strlen(name);
		int i = findOption(name, length);
		if (i < 0)
			return refuse(err, "unknown option", text);
		if (kOptions[i].argument[0]) {
			if (equals)
				arguments[i] = equals + 1;
			else if (a + 1 < argc)
				arguments[i] = argv[++a];
			else
				return refuse(err, "missing argument for", text);
		} else if (equals) {
			return refuse(err, "no argument allowed for", text);
		}
		// After "--zoom 2" at argv[1], a has moved to 2, so given holds 2, and a later repeat
		// overwrites it.
		given[i] = a;
	}

	// Checked before version, so giving both prints only the usage.
	if (given[findOption("help", 4)]) {
		PrintUsage(out);
		return 0;
	}
	if (given[findOption("version", 7)]) {
		fprintf(out, "Hurlbat %s\n", HURLBAT_VERSION);
		return 0;
	}
	return -1;
}

int OptionGiven(const char *name)
{
	int i = findOption(name, strlen(name));
	return i >= 0 ? given[i] : 0;
}

const char *OptionArgument(const char *name)
{
	int i = findOption(name, strlen(name));
	return i >= 0 ? arguments[i] : nullptr;
}
