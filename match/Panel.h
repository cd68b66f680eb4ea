// The 3x3 panel of every pitch: what a hit on each cell is worth and the
// colour of its face. The match's rules, the painter's match screen and
// title, and the game's icon all read them from here, so the numbers a
// player sees are the points the game counts.
#pragma once

// Points of a hit on each cell, row by row from the top left: the centre is
// hardest to guess, the corners are the easiest pitches.
inline constexpr int kPanelValue[9] = {1, 2, 1, 2, 4, 3, 1, 3, 1};

// The face of a cell worth 1, 2, 3 or 4 points: blue, green, gold, red.
struct PanelFace_st {
	int r, g, b;
};
constexpr PanelFace_st PanelFace(int value)
{
	switch (value) {
	case 1:
		return {70, 130, 220};
	case 2:
		return {46, 140, 74};
	case 3:
		return {242, 194, 48};
	default:
		return {216, 69, 59};
	}
}
