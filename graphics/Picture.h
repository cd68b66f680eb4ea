// Pictures: the images of the game (26, as Picture.txt lists them), loaded on first use from the picture
// file into kit graphics, and the drawing calls that the scenes and the
// curtain share (a whole picture at the screen origin, a graphic stretched
// over a rectangle, the blend and brightness of later draws). Scenes never
// keep kit handles: they ask for a picture by number whenever they draw it.
#pragma once

#include "core/autoList.h"
#include "resource/ClusterFiles.h"

struct Resource;

// The build counts the entries of the pictures' list.
constexpr int kPictureCount = HURLBAT_PICTURE_COUNT;
// A picture number with this bit set names a derived image (Derivation.h),
// so one number space serves both.
constexpr int kDerivedPicture = 1 << 30;

// A picture group owns a picture table for each language (the English one
// reads the English pictures' cluster, under the same numbers); the game
// has only the default group, created with the first picture request.
struct PictureGroup_st {
	Resource *table;        // Japanese; absent until first needed
	Resource *englishTable; // English; absent until first needed
};

// The current group's picture table in the pictures' language, created on
// first use.
Resource *GetPictureTable();
// The pictures' language from now on (LANGUAGE_EN for the English ones,
// anything else for the Japanese). A change releases the pictures of the
// language left, so the next draw loads the other one's.
void UsePictureLanguage(int language);
// The kit handle of a picture (loaded on first use) or a derived image.
int Pic(int number);
// The picture table's loader and unloader.
int Pic_Load(int entry, autoList<unsigned char> *bytes);
void Pic_Unload(int entry, int handle);
// Shutdown: releases every loaded picture, its derived images first.
void UnloadAllPictures();

// The picture (or derived image) with its top-left corner at (0, 0). A
// draw the kit refuses is not fatal: the frame goes on without the layer.
void DrawPic(int number);
// How many DrawPic draws the kit has refused since the program started.
int DrawPicFailures();
// A kit graphic stretched to fill the rectangle from (x, y) to (x + width,
// y + height).
void DrawPicRect(int x, int y, int width, int height, int handle);
// Blend mode (KIT_BLEND_*) and alpha level 0..1 for later draws.
void SetBlend(int mode, double alpha);
void ResetBlend();
// Brightness levels 0..1 of each channel for later draws.
void SetBright(double red, double green, double blue);
void ResetBright();
