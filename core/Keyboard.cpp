// Keyboard sampling for the frame engine: KeyFrame turns the kit's key
// states into the per-key frame counters the scenes read. Called only by
// EndFrame.
#include <cstring>

#include "core/Engine.h"
#include "core/System.h"
#include "kit/kit.h"

void KeyFrame()
{
	// Keys pressed for another window are none of the game's business.
	if (windowActive == 0) {
		memset(keyPressFrames, 0, sizeof keyPressFrames);
		return;
	}
	char keys[256];
	if (GetHitKeyStateAll(keys) != 0)
		error2("Keyboard", __LINE__, "KeyFrame");
	for (int i = 0; i < 256; i++)
		keyPressFrames[i] = keys[i] ? (keyPressFrames[i] < kSizeLimit ? keyPressFrames[i] + 1 : kSizeLimit) : 0;
}
