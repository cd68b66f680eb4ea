// Start and end of the kit (kit/Start.cpp): whether it runs, and whether
// it runs headless. The parts that behave differently without a window,
// or only while the kit runs, ask here.
#pragma once

// Between a successful DxLib_Init and DxLib_End.
bool kitStarted();

// Whether this run of the kit is headless (no visible window, no pacing,
// no audio device), as DxLib_Init decided; kept after DxLib_End.
bool kitHeadless();
