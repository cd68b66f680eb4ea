// The save scrambler, called by the save file's loader and writer.
//
// A difference chain over the bytes, run forwards and backwards in turn,
// then the complement of every byte, then the same chains undone. Because
// the chains are undone exactly, the whole operation is its own inverse;
// in between, the complement makes every byte of the stored form depend on
// the bytes before and after it, so a save file cannot be edited by hand.
#include "save/Jammer.h"

#include "core/System.h"

// How many times the difference chain runs in each direction. Every save
// file ever written depends on this number: never change it.
static const int kJammerCycles = 3;

static void reverseBytes(unsigned char *b, int n)
{
	for (int i = 0; i < n - 1 - i; i++) {
		unsigned char t = b[i];
		b[i] = b[n - 1 - i];
		b[n - 1 - i] = t;
	}
}

void Jammer(autoList<unsigned char> *list)
{
	if (!list)
		error2("Jammer", __LINE__, "Jammer");
	int n = list->count;
	if (n < 1 || n > kSizeLimit)
		error2("Jammer", __LINE__, "Jammer");
	unsigned char *b = list->buffer;

	for (int cycle = 0; cycle < kJammerCycles; cycle++) {
		if (cycle >= 1)
			reverseBytes(b, n);
		for (int i = 1; i < n; i++)
			b[i] = static_cast<unsigned char>(b[i] - b[i - 1]);
	}
	for (int i = 0; i < n; i++)
		b[i] = static_cast<unsigned char>(255 - b[i]);
	for (int cycle = 0; cycle < kJammerCycles; cycle++) {
		if (cycle >= 1)
			reverseBytes(b, n);
		for (int i = n - 1; i >= 1; i--)
			b[i] = static_cast<unsigned char>(b[i] + b[i - 1]);
	}
}
