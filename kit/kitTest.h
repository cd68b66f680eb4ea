// Hooks for tests and tools: read back what the kit showed.
#pragma once

// Copies the last frame shown by ScreenFlip (320x240, 0xAARRGGBB, rows top
// to bottom) into pixels; 0 on success, -1 before the first flip.
int kitCaptureFrame(unsigned int *pixels);
