// The save file HurlbatSave.dat: 27 text lines holding the save record,
// stored scrambled by Jammer. Start-up calls LoadSaveData before the kit
// starts; EndProgram calls WriteSaveData first thing.
#pragma once

#include "core/Tools.h"
#include "save/SaveData.h"

// Fills SaveData from the save file, or from the defaults when there is no
// file, it is not the game's own, or it is no regular file (a FIFO, a
// device). A file cut short gives what it holds and defaults for the rest.
// Any content of the file loads.
void LoadSaveData();
// 1 when the last LoadSaveData found a save file (whatever it held).
extern int saveFileFound;

// Writes SaveData to the save file. The old file stays whole until the new
// one is complete on disk; an unrecognised old file is kept as
// HurlbatSave.dat.bak first. When the file cannot be written where it
// belongs, it goes to the player's data folder; when that fails too, the
// failure is fatal.
void WriteSaveData();

// The next line of the save text being read as a number, clamped into
// low..high.
int readClampedInt(int low, int high);

// The next line of the save text being read as a number divided by
// scale, clamped into low..high.
double readClampedReal(int scale, double low, double high);

// The two halves of the above without the file, for the loader, the writer
// and the fuzz target.
//
// ReadSaveBytes clears SaveData and fills it from the stored (scrambled)
// bytes of a save file; it takes the list over and releases it. Returns 1
// when the text was the game's own and whole, 0 when it was another text
// (the defaults) or one cut short (what it held, defaults for the rest).
int ReadSaveBytes(autoList<unsigned char> *stored);
// MakeSaveBytes gives the stored form of SaveData as a new list.
autoList<unsigned char> *MakeSaveBytes();
