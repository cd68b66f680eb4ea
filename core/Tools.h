// Text tools: xcout formats a text into new memory (release with memFree);
// FittingBytes finds how much of a text fits a width on the screen;
// q_readLine / q_writeLine move text lines in and out of byte queues. The
// save file is their user: it takes the lines of its text out one by one
// with q_readLine, and builds the text it writes with q_writeLine.
#pragma once

#include "core/autoQueue.h"

char *xcout(const char *format, ...) __attribute__((format(printf, 1, 2)));

// How many bytes from the start of a CP932 text make the longest run of
// whole characters that DrawString draws within width pixels in the
// current font (the whole text's length when all of it fits).
int FittingBytes(const char *cp932, int width);

// Takes the next line out of the queue, without its line end (LF, or CR
// LF). An empty or exhausted queue gives an empty line, so the caller must
// know how many lines it wants. The line is new memory: release it with
// memFree. A missing queue, or a CR that is not followed by LF, is fatal.
char *q_readLine(autoQueue<unsigned char> *queue);

// Appends line and CR LF to the end of the queue.
void q_writeLine(autoQueue<unsigned char> *queue, const char *line);
