// Placeholder until the input part lands.
#include "kit/kit.h"

int CheckHitKey(int) { return 0; }
int GetHitKeyStateAll(char *) { return -1; }
int GetMousePoint(int *x, int *y) { *x = 0; *y = 0; return 0; }
int GetMouseInput() { return 0; }
