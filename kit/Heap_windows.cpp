// The heap on Windows is left as the C runtime sets it up (see
// kit/Heap_linux.cpp for what Linux changes).
#include "kit/internal/Heap.h"

void kitHeapSettle() {}
