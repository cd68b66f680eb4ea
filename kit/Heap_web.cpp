// The browser's heap is one block of the page's memory that never shrinks,
// so there is nothing to set (see kit/Heap_linux.cpp for what Linux
// changes).
#include "kit/internal/Heap.h"

void kitHeapSettle() {}
