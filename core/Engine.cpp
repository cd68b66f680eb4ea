// The frame engine: the end of every frame. Called once per frame by the
// scene frame tail after the frame has been drawn; owns the input values
// that the scenes read until the next frame ends.
#include "core/Engine.h"

#include "audio/Music.h"
#include "audio/SoundEffect.h"
#include "core/Bindings.h"
#include "core/Main.h"
#include "core/System.h"
#include "kit/kit.h"
#include "save/SaveData.h"

int mouseX = 0, mouseY = 0;
int mouseLeft = -1, mouseRight = -1;
int keyPressFrames[256];
int frameCount = 0;
int windowActive = 0;
int escapeGuard = 0;
int debugMode = 0;
int vsyncPacing = 0;

// One frame of a button: 1 in the first frame of a press, growing while
// held; 0 in the first frame after the release, then falling. A button
// held (or left alone) for years stops counting instead of wrapping over.
static void stepButton(int &counter, bool down)
{
	if (down)
		counter = counter < 0 ? 1 : counter < kSizeLimit ? counter + 1 : kSizeLimit;
	else
		counter = counter >= 1 ? 0 : counter > -kSizeLimit ? counter - 1 : -kSizeLimit;
}

void ResetInput()
{
	mouseLeft = -1;
	mouseRight = -1;
}

// Page Up and Page Down step the zoom by a half within 1.0 .. 10.0; Home
// puts it back to 1.0. Each key acts in the first frame it is seen down.
static void zoomKeys()
{
	double z = SaveData.windowZoom;
	bool changed = false;
	if (keyPressFrames[KIT_KEY_PGUP] == 1) {
		z += 0.5;
		SaveData.windowZoom = z;
		changed = true;
	}
	if (keyPressFrames[KIT_KEY_PGDN] == 1) {
		z -= 0.5;
		SaveData.windowZoom = z;
		changed = true;
	}
	if (keyPressFrames[KIT_KEY_HOME] == 1) {
		SaveData.windowZoom = 1.0;
		ApplyWindowZoom();
		return;
	}
	if (z < 1.0)
		SaveData.windowZoom = 1.0;
	else if (z >= 10.0)
		SaveData.windowZoom = 10.0;
	if (changed) {
		// Never larger than the display can show.
		SaveData.windowZoom = ZoomThatFits(SaveData.windowZoom);
		ApplyWindowZoom();
	}
}

void EndFrame()
{
	// Sound effects first; the music gets only the frames they leave free,
	// so no frame holds both a sound-effect and a music action.
	if (!SEFrame())
		MusicFrame();

	ScreenFlip();

	int guardBefore = escapeGuard;
	if (escapeGuard < 0)
		escapeGuard++;
	else if (escapeGuard > 0)
		escapeGuard--;

	// Escape down now, or newly pressed at the last sample: a tap that came
	// with the messages after the last check was only seen by the sample.
	if (guardBefore == 0 && (CheckHitKey(KIT_KEY_ESCAPE) == 1 || keyPressFrames[KIT_KEY_ESCAPE] == 1))
		EndProgram();
	if (ProcessMessage() == -1)
		EndProgram();

	frameCount++;
	if (frameCount > kSizeLimit)
		error2("Engine", __LINE__, "EndFrame");

	windowActive = GetWindowActiveFlag() != 0 ? 1 : 0;
	KeyFrame();
	GetMousePoint(&mouseX, &mouseY);
	int buttons = GetMouseInput();
	stepButton(mouseLeft, (buttons & KIT_MOUSE_LEFT) != 0);
	stepButton(mouseRight, (buttons & KIT_MOUSE_RIGHT) != 0);

	zoomKeys();
	if (keyPressFrames[KIT_KEY_D] == 1)
		debugMode = !debugMode;
	PlayerKeys();
}
