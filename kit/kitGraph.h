// Drawing: images loaded from file bytes, drawn plain or stretched, filled
// and outlined boxes, with the blend mode and brightness as drawing state.
#pragma once

constexpr int KIT_BLEND_NONE = 0;
constexpr int KIT_BLEND_ALPHA = 1;

// PNG, BMP or JPEG file bytes; -1 when they are not an image. Works before
// DxLib_Init too (the texture is made on the first draw).
int CreateGraphFromMem(const void *data, int size, const void *alphaData, int alphaSize,
                       int textureFlag, int reverseFlag);
// -1 for an unknown or deleted handle, and for a graphic that still has
// derived graphics (they go first).
int DeleteGraph(int handle, int logFlag);
// A graphic showing a rectangle of src, sharing its pixels; delete it
// before its source. -1 when the corner lies outside the source; a
// rectangle that reaches past the edges is trimmed.
int DerivationGraph(int x, int y, int width, int height, int src);
int DrawGraph(int x, int y, int handle, int transFlag);
// Corners top-left, top-right, bottom-right, bottom-left.
int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                  int transFlag);

unsigned int GetColor(int red, int green, int blue);
// Filled (fill TRUE) or outlined box from (x1, y1) to (x2, y2), right and
// bottom edges excluded; honours the blend mode and brightness.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill);

// Mode KIT_BLEND_NONE or KIT_BLEND_ALPHA, param 0..255; -1 for others.
int SetDrawBlendMode(int mode, int param);
// Each channel 0..255 (255 draws in the image's own colours).
int SetDrawBright(int red, int green, int blue);
