// Start-up, the main window and the two ways of ending.
#pragma once

// 1 once the kit has started; error2 reports on screen only then.
extern int kitReady;

// The game's entry: seeds the random source, loads the save file, starts
// the kit and enters the title screen. Returns 1 only when the kit cannot
// start; otherwise the program ends inside EndProgram or error2.
int WinMain();

[[noreturn]] void EndProgram();
[[noreturn]] void ExitProgram(int code);
void ApplyWindowZoom();
void ResetFont();
