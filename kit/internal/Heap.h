// How the C library's heap is set up for the kit's large buffers, once at
// the kit's start (kit/Start.cpp): kit/Heap_linux.cpp on Linux,
// kit/Heap_windows.cpp and kit/Heap_web.cpp, which leave theirs as it is.
#pragma once

void kitHeapSettle();
