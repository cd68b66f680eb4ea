// Placeholder until the text part lands.
#include "kit/kit.h"

int printfDx(const char *, ...) { return 0; }
int clsDx() { return 0; }
int DrawString(int, int, const char *, unsigned int, unsigned int) { return -1; }
int SetFontSize(int) { return 0; }
int SetFontThickness(int) { return 0; }
int ChangeFont(const char *, int) { return 0; }
int ChangeFontType(int) { return 0; }
int SetKeyInputStringColor(unsigned long, unsigned long, unsigned long, unsigned long, unsigned long,
                           unsigned long, unsigned long, unsigned long, unsigned long, unsigned long,
                           unsigned long, unsigned long, unsigned long, unsigned long, unsigned long)
{
	return 0;
}
int KeyInputString(int, int, int, char *, int) { return -1; }
