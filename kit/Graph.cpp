// Placeholder until the graphics part lands.
#include "kit/kitInternal.h"
#include "kit/kit.h"

KitDrawState kitDraw;

int CreateGraphFromMem(const void *, int, const void *, int, int, int) { return -1; }
int DeleteGraph(int, int) { return -1; }
int DerivationGraph(int, int, int, int, int) { return -1; }
int GetGraphSize(int, int *, int *) { return -1; }
int DrawGraph(int, int, int, int) { return -1; }
int DrawModiGraph(int, int, int, int, int, int, int, int, int, int) { return -1; }
int SetDrawBlendMode(int, int) { return 0; }
int SetDrawBright(int, int, int) { return 0; }
void kitGraphReleaseAll() {}
