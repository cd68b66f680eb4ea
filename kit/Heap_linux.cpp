// The heap on Linux. The C library gives a large block (128 KiB or more)
// a mapping of its own, which goes back to the system when the block is
// freed; but after the first such block is freed it raises that size to
// the block's, for ever. The window's opening frees blocks of about
// 512 KiB (its icon for the window system, the input method's tables), so
// every picture, texture and piece of music after it would come from the
// heap, where one freed in the middle stays part of the process. The size
// is fixed at the library's own 128 KiB instead, so that what the game
// releases is given back.
#include <malloc.h>

#include "kit/internal/Heap.h"

void kitHeapSettle()
{
#ifdef M_MMAP_THRESHOLD
	mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
