// Scripted input (kit/Script.cpp). The kit's start starts it, kit/Flip.cpp
// carries out each frame's lines, the message pump hands over its key
// taps, and the key-input line takes its typed text.
#pragma once

// Reads HURLBAT_SCRIPT (or the lines given by kitScriptLines); false with
// a message on stderr when the script cannot be used.
bool kitScriptStart();
void kitScriptStop();
// Whether a script drives the input (the devices are then ignored).
bool kitScriptActive();
// Carries out the lines of the given frame (0: at start-up).
void kitScriptFrame(int frame);
// Hands over the script's key taps that come with the window's messages,
// as a device's quick taps do; called by the message pump.
void kitScriptMessages();
// Text typed by a `text` or `type` line and not yet taken by the
// key-input line; enter tells whether Enter follows it.
bool kitScriptTakeText(char *utf8, int size, bool *enter);
