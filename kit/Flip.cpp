// The flip: ScreenFlip (kit/kitWindow.h), which the game calls once a
// frame, shows the frame drawn (with the debug lines and the level
// indicator over it), lets the sound go on by a frame, paces, presents the
// frame in the window, and then lets the script and the controller act for
// the next frame. The flips are counted here, and this count is the kit's
// one frame number: scripts, session recordings, the window log and the
// images' rest all read it (kitFlipCount). The game keeps its own count of
// the frames it ended (core/Engine.cpp), which the flips of the key-input
// line's own loop do not advance.
#include "kit/internal/CallTrace.h"
#include "kit/internal/Controller.h"
#include "kit/internal/DebugText.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/Flip.h"
#include "kit/internal/Graph.h"
#include "kit/internal/Overlay.h"
#include "kit/internal/Pacing.h"
#include "kit/internal/Platform.h"
#include "kit/internal/Present.h"
#include "kit/internal/Script.h"
#include "kit/internal/Sound.h"
#include "kit/internal/Start.h"
#include "kit/kit.h"

static int flipCount = 0;

int kitFlipCount() { return flipCount; }

void kitFlipStart() { flipCount = 0; }

int ScreenFlip()
{
	KIT_TRACE("ScreenFlip()");
	if (!kitStarted())
		return -1;
	bool overlay = kitDebugTextShowing() || kitOverlayShowing();
	const KitDrawnFrame_st &drawn = kitDrawnFrame();
	// A frame drawn as the window's: the buffers go back as they were (the
	// one now shown holds the same pixels), its draws are never made.
	bool asHeld = !overlay && kitWindowHoldsFrame(drawn);
	if (asHeld)
		kitFrameKeepShown();
	kitFrameShow(overlay);
	if (overlay) {
		kitDebugTextDraw();
		kitOverlayDraw();
	}
	kitSoundFrameStep();
	kitPacingWait();
	if (!asHeld)
		kitPresent(drawn, overlay);
	kitPacingWatch();
	kitFrameEnd();
	flipCount++;
	kitGraphFrameEnd();
	kitScriptFrame(flipCount);
	kitControllerFrame();
	kitPlatformFrameEnd();
	return 0;
}
