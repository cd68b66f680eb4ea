// The save record and its defaults.
#include "save/SaveData.h"

SaveData_st SaveData;

// Puts the default settings in place; the caller has cleared the record, so
// fullScreen and the statistics stay 0.
void SetDefaultSaveData()
{
	static const int defaultPadButton[13] = {0, 1, 2, 3, 4, 7, 5, 8, 6, 9, 10, 11, 13};
	SaveData.windowZoom = 1.0;
	SaveData.musicVolume = 1.0;
	SaveData.seVolume = 1.0;
	SaveData.mouseVisible = 1;
	for (int i = 0; i < 13; i++)
		SaveData.padButton[i] = defaultPadButton[i];
	SaveData.playerName[0] = '\0';
	SaveData.language = 0; // no choice
}
