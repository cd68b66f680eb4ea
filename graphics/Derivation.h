// Derived images: fixed rectangles cut out of pictures, each a kit graphic
// of its own that shares its picture's pixels. Made on first use, released
// with their source picture. Reached through Der, or through Pic with a
// picture number that has kDerivedPicture set, so they draw wherever a
// picture handle is accepted (the name entry screen stretches number 4).
#pragma once

struct DerInfo_st {
	int srcPic;        // source picture number
	int x, y;          // top-left corner of the cut-out within the picture
	int width, height; // size of the cut-out
	int handle;        // kit graphic; -1 while not made
};

constexpr int kDerCapacity = 5;

// Appends an entry (handle -1); a sixth one is fatal.
void AddDerInfo(int srcPic, int x, int y, int width, int height);
// Fills the list with the game's five cut-outs.
void CreateDerList();
// The kit handle of derived image n (0..4), made on first use.
int Der(int n);
// Releases every derived image made from picture srcPic; the picture's
// unloader calls it before the picture itself goes.
void ReleaseDer(int srcPic);
