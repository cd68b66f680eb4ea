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
	// A key that went down since the last sample is a new press for one
	// frame, whatever its state now: a tap shorter than a frame, or a
	// release and press again between two frames, still acts once.
	for (int i = 0; i < 256; i++) {
		if (keys[i] == KIT_KEY_PRESSED)
			keyPressFrames[i] = 1;
		else if (keys[i])
			keyPressFrames[i] = keyPressFrames[i] < kSizeLimit ? keyPressFrames[i] + 1 : kSizeLimit;
		else
			keyPressFrames[i] = 0;
	}
}
