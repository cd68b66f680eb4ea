// Hooks for tests and tools: read back what the kit showed, drive it with
// script lines.
#pragma once

// Copies the last frame shown by ScreenFlip (320x240, 0xAARRGGBB, rows top
// to bottom) into pixels; 0 on success, -1 before the first flip.
int kitCaptureFrame(unsigned int *pixels);

// Script lines (the format of docs/script.md, lines separated by '\n') that
// the next DxLib_Init uses instead of HURLBAT_SCRIPT; null forgets them.
int kitScriptLines(const char *text);

// The font file the kit's font lookup gives for a family name (UTF-8):
// fontconfig with the kit's alias rules, or the file shipped with the game;
// null when none. Needs no kit start.
const char *kitResolvedFontFile(const char *utf8Family);

// The window size the kit keeps (320x240 times the rate) and whether the
// player may resize the window by its frame; also in headless runs.
void kitWindowSettings(double *rate, int *resizable);

// Reads a 320x240 PNG (as a script's capture line writes it) into pixels
// like kitCaptureFrame; 0 on success. Needs no kit start.
int kitLoadCapture(const char *path, unsigned int *pixels);
