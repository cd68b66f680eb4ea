// Where the game's files are: its packed data (the cluster files named in
// resource/ClusterFiles.h, which the build generates) and its save file.
//
// Portable: all the data files are in the working folder (the build's
// run folder, an unpacked archive), or none is and the development lists
// two folders up are there; everything is read and written in the working
// folder.
// Installed: otherwise. The data files come from the installed data folder
// (HURLBAT_DATA_DIR when set, else found from the executable's folder), and
// the save file lives in the player's data folder (UserDataFolder), never
// in the working folder.
//
// Start-up calls ChooseGameFolders once, before the save file is read.
// Until then (tests, tools) the game is portable.
#pragma once

#include <string>

// Decides the mode from what the working folder and the data folder hold.
void ChooseGameFolders();

// 1 in installed mode.
int InstalledMode();

// The installed data folder, whether it holds the data or not.
std::string InstalledDataFolder();

// The path to open for one of the data files (given by its name).
std::string GameDataPath(const char *name);

// Whether neither the working folder nor the installed data folder holds
// the data; the first resource read then calls ReportMissingGameData.
int GameDataMissing();
[[noreturn]] void ReportMissingGameData();

// Where the save file belongs, and where it goes when it cannot be written
// there (the player's data folder; empty when that is where it belongs
// already, or when there is no such folder).
std::string SaveFilePath();
std::string FallbackSaveFilePath();

// The save file to read at start-up: the one where it belongs, or, in
// portable mode, the fallback copy when that one was written later (a
// session the working folder could not take). Empty when neither exists.
std::string SaveFileToRead();

// Tests: sets the mode and the installed data folder directly.
void SetGameFolders(int installed, const std::string &dataFolder);
