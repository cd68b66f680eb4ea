// Hooks for tests and tools: read back what the kit showed and the state
// it keeps, drive it with script lines. The game calls none of these.
#pragma once

#include <cstddef>

// The kit's CP932 <-> UTF-8 conversions (kitCp932ToUtf8, kitUtf8ToCp932),
// declared once for the kit and the tests.
#include "kit/internal/Cp932.h"

// Copies the last frame shown by ScreenFlip (320x240, 0xAARRGGBB, rows top
// to bottom) into pixels; 0 on success, -1 before the first flip.
int kitCaptureFrame(unsigned int *pixels);

// Copies what the window holds, at its top left, 320x240 (the window at
// zoom 1); 0 on success, -1 without a window.
int kitReadWindow(unsigned int *pixels);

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

// The kit's on-screen debug text as printfDx and clsDx left it: the
// finished lines, each with its line feed, then the line still being
// written. Valid until the next printfDx or clsDx; needs no kit start.
const char *kitDebugText();

// Reads a 320x240 PNG (as a script's capture line writes it) into pixels
// like kitCaptureFrame; 0 on success. Needs no kit start.
int kitLoadCapture(const char *path, unsigned int *pixels);

// The bytes of the textures that hold the images' pixels now: an image
// left undrawn for a while gives its texture back until its next draw.
size_t kitGraphTextureBytes();
// The size of the window icon kept in the kit; 0 when it decodes, -1 when
// there is none. Needs no kit start.
int kitWindowIconSize(int *w, int *h);

// A trace of the game's calls to the kit, to check what was asked and in
// which order. kitTraceCalls(1) starts a new, empty trace and
// kitTraceCalls(0) stops it; kitTracedCalls gives the calls so far, one a
// line ("SetGraphMode(320, 240, 32, 60)", "DrawString(255, 2, \"...\", 16777215, 0)",
// "LoadSoundMemByMemImage(4410) = 1048577"), valid until the next call is
// traced. kit/CallTrace.cpp names what is traced.
void kitTraceCalls(int on);
const char *kitTracedCalls();

// The window calls made since the program started, one per line: "window
// WxH" (a windowed size asked for), "full screen on|off", "levels M E
// [muted]", "message TEXT", "hidden at frame N", "shown at frame N",
// "controller added|removed". Kept in headless runs too.
const char *kitWindowLog();

// Milliseconds of the kit's clock.
int GetNowCount();
// The size in pixels of the picture a graphic shows; -1 for a bad handle.
int GetGraphSize(int handle, int *width, int *height);
// The current drawing state, as SetDrawBlendMode and SetDrawBright left it.
int GetDrawBlendMode(int *mode, int *param);
int GetDrawBright(int *red, int *green, int *blue);
// Shows a one-line message (capital letters, digits, space and '.') over
// the frame for the next 90 frames, as the kit does for a controller's
// first Start.
int ShowKitMessage(const char *text);
