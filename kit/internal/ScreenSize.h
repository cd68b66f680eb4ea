// The game's screen, 320x240: every position the kit takes from the game
// or gives back is in these units, whatever the window's size. Included by
// the kit's sources that lay out, scale or read back the frame.
#pragma once

constexpr int KIT_SCREEN_W = 320;
constexpr int KIT_SCREEN_H = 240;
