// Derived images: the fixed list of cut-outs and their kit graphics. Pic
// calls Der for numbers with the derived bit; Pic_Unload calls ReleaseDer.
// Every failure ends the game through error2 with the stem Derivation.
#include "graphics/Derivation.h"

#include "core/System.h"
#include "graphics/Picture.h"
#include "kit/kit.h"

static DerInfo_st derList[kDerCapacity];
static int derCount = 0;
static int derListBuilt = 0;

void AddDerInfo(int srcPic, int x, int y, int width, int height)
{
	if (derCount >= kDerCapacity)
		error2("Derivation", __LINE__, "AddDerInfo");
	derList[derCount] = DerInfo_st{srcPic, x, y, width, height, -1};
	derCount++;
}

void CreateDerList()
{
	// 0..3: the single pixels of the 2x2 corner of the curtain picture,
	// column by column.
	for (int x = 0; x < 2; x++)
		for (int y = 0; y < 2; y++)
			AddDerInfo(0, x, y, 1, 1);
	// 4: the square of the name entry picture that the name entry screen
	// stretches over the lower half of the screen.
	AddDerInfo(2, 20, 150, 30, 30);
	if (derCount != kDerCapacity)
		error2("Derivation", __LINE__, "CreateDerList");
}

int Der(int n)
{
	if (!derListBuilt) {
		derListBuilt = 1;
		CreateDerList();
	}
	if (static_cast<unsigned int>(n) > static_cast<unsigned int>(kDerCapacity - 1))
		error2("Derivation", __LINE__, "Der");
	DerInfo_st &info = derList[n];
	if (info.handle == -1) {
		int handle = DerivationGraph(info.x, info.y, info.width, info.height, Pic(info.srcPic));
		if (handle == -1)
			error2("Derivation", __LINE__, "Der");
		info.handle = handle;
	}
	return info.handle;
}

void ReleaseDer(int srcPic)
{
	if (!derListBuilt)
		return;
	for (int i = 0; i < kDerCapacity; i++) {
		DerInfo_st &info = derList[i];
		if (info.srcPic != srcPic || info.handle == -1)
			continue;
		if (DeleteGraph(info.handle, FALSE) != 0)
			error2("Derivation", __LINE__, "ReleaseDer");
		info.handle = -1;
	}
}
