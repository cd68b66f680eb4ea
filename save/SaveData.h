// The save record: the player's settings and career statistics, one global
// record for the whole run. Filled at start-up from HurlbatSave.dat (or the
// defaults) and written back at the normal end.
#pragma once

struct SaveData_st {
	int fullScreen;
	double windowZoom;
	int mouseVisible;
	int padButton[13];
	double musicVolume;
	double seVolume;
	char playerName[11]; // Shift-JIS, at most 10 bytes and the terminator
	int atBats;
	int hits;
	int runsAllowed;
	int innings;
	int games;
	int wins;
	int losses;
	// The language the player chose on the title (a Language of
	// core/Texts.h), LANGUAGE_NONE until a choice is made.
	int language;
};

extern SaveData_st SaveData;

void SetDefaultSaveData();
