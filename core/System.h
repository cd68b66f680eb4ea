// Fatal errors and memory.
//
// error2 is the game's one way of stopping on a broken rule: every check in
// the game calls it with its source stem, its line and the function-name
// text, and it never returns. Before the kit is running the report becomes
// one log line (and a line on stderr) and the process ends with code 3;
// afterwards the report is drawn on screen and the player ends it with
// Escape (code 1). A failure while reporting ends with code 2.
//
// The memory layer hands out 1024-byte blocks from one 4 MiB arena for
// small requests and falls back to the heap for the rest; memFree tells the
// two apart by address. Everything the game allocates for lists and texts
// goes through it.
#pragma once

#include <cstddef>

[[noreturn]] void error2(const char *source, int line, const char *function);

// Writes one line to the log file and releases message with memFree.
void WriteErrorLog(char *message);

// A problem the player must hear of: "hurlbat: " and the text as one line
// on stderr and in the log. Never fatal itself; a log that cannot be
// written is left out.
void ReportProblem(const char *text);

// Set before a fatal report that follows something the player did last
// (a failed save at quit): the report then waits for a key or a button
// pressed after it appeared, not one still held from before.
extern int fatalWaitsForNewPress;

extern int inFatalError;
extern int logStarted;

constexpr int kPoolBlockSize = 1024;
constexpr int kPoolBlockCount = 4096;
constexpr int kSizeLimit = 2100000000;

void InitMemPool();
void *REAL_memAlloc(int size);
void *memAlloc(int size);
int IsMemP(const void *p);
void memFree(void *p);
void *REAL_memRealloc(void *p, int size);
void *memClone(int size, const void *source);

// Free pool blocks left; for tests and the debug line.
int PoolFreeBlocks();
