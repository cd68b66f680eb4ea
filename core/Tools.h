// Text tools: xcout formats a text into new memory (release with memFree);
// q_readLine / q_writeLine move text lines in and out of byte queues for
// the save file.
#pragma once

#include "core/autoQueue.h"

char *xcout(const char *format, ...) __attribute__((format(printf, 1, 2)));
