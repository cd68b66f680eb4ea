// The command line. Every option is a row of core/Options.def (name,
// argument, help text); the usage text comes from the same rows, and so
// does the manual page. Options are written --name, and an option that
// takes an argument as --name ARG or --name=ARG. The game takes no other
// arguments.
#pragma once

#include <cstdio>

// Exit code for a command line the game does not understand (a code its
// own ends never use).
constexpr int kUsageExitCode = 64;

// Reads the arguments. Prints the usage or the version to out and returns
// 0 for --help and --version, prints a one-line reason and the usage to
// err and returns kUsageExitCode for anything it does not understand, and
// returns -1 when the game should start. A later call starts afresh.
int ReadCommandLine(int argc, const char *const *argv, FILE *out, FILE *err);

// Where the option (named without the dashes) was last given: its place
// among the arguments (1 for the first), 0 when it was not given. The later
// of two options that contradict each other wins.
int OptionGiven(const char *name);
// The argument given with the option, nullptr when none.
const char *OptionArgument(const char *name);

// The usage text.
void PrintUsage(FILE *to);
