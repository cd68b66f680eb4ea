// Pictures and the shared drawing calls. The scenes, the curtain and the
// derived images call Pic for handles; the picture table calls Pic_Load and
// Pic_Unload; EndProgram calls UnloadAllPictures. Every kit failure here
// ends the game through error2 with the stem Picture, except a failed
// whole-picture draw, which is counted and let go.
#include "graphics/Picture.h"

#include <cstdint>
#include <initializer_list>

#include "core/System.h"
#include "core/Texts.h"
#include "graphics/Derivation.h"
#include "kit/kit.h"
#include "resource/ClusterFiles.h"
#include "resource/Resource.h"

// Every group ever made, in order; made with the first picture request.
static autoList<PictureGroup_st *> *pictureGroups = nullptr;
// The group every picture operation works on: the first one.
static PictureGroup_st *currentGroup = nullptr;
// Whether the pictures are the English ones.
static bool englishPictures = false;

static PictureGroup_st *CurrentGroup()
{
	if (!pictureGroups)
		pictureGroups = new autoList<PictureGroup_st *>();
	if (!currentGroup) {
		PictureGroup_st *group = static_cast<PictureGroup_st *>(memAlloc(sizeof(PictureGroup_st)));
		group->table = nullptr;
		group->englishTable = nullptr;
		pictureGroups->AddElement(group);
		currentGroup = pictureGroups->GetElement(0);
	}
	return currentGroup;
}

static Resource *TableOf(PictureGroup_st *group)
{
	if (englishPictures) {
		if (!group->englishTable)
			group->englishTable = CreateResource(HURLBAT_CLUSTER_PICTURES_EN, kPictureCount,
			                                     HURLBAT_LIST_PICTURES_EN, Pic_Load, Pic_Unload);
		return group->englishTable;
	}
	if (!group->table)
		group->table = CreateResource(HURLBAT_CLUSTER_PICTURES, kPictureCount, HURLBAT_LIST_PICTURES, Pic_Load, Pic_Unload);
	return group->table;
}

void UsePictureLanguage(int language)
{
	bool english = language == LANGUAGE_EN;
	if (english == englishPictures)
		return;
	if (pictureGroups)
		for (int i = 0; i < pictureGroups->count; i++) {
			PictureGroup_st *group = pictureGroups->GetElement(i);
			Resource *left = englishPictures ? group->englishTable : group->table;
			if (left)
				UnloadAllHandle(left);
		}
	englishPictures = english;
}

Resource *GetPictureTable() { return TableOf(CurrentGroup()); }

int Pic(int number)
{
	if (number & kDerivedPicture)
		return Der(number & ~kDerivedPicture);
	return GetHandle(GetPictureTable(), number);
}

int Pic_Load(int, autoList<unsigned char> *bytes)
{
	if (!bytes)
		error2("Picture", __LINE__, "Pic_Load");
	const unsigned char *data = bytes->ElementAt(0); // an empty entry is no picture
	int handle = CreateGraphFromMem(data, bytes->count, nullptr, 0, TRUE, FALSE);
	if (handle == -1)
		error2("Picture", __LINE__, "Pic_Load");
	return handle;
}

void Pic_Unload(int entry, int handle)
{
	ReleaseDer(entry); // the kit refuses to delete a picture that still has them
	if (DeleteGraph(handle, FALSE) != 0)
		error2("Picture", __LINE__, "Pic_Unload");
}

void UnloadAllPictures()
{
	if (!pictureGroups)
		return; // nothing was ever requested
	for (int i = 0; i < pictureGroups->count; i++) {
		PictureGroup_st *group = pictureGroups->GetElement(i);
		for (Resource *table : {group->table, group->englishTable})
			if (table)
				UnloadAllHandle(table);
	}
}

// ---------------------------------------------------------------- drawing

// A level 0..1 as the kit's 0..255, rounded to the nearest. Levels outside
// the range are held to it; a level that is not a number counts as full.
static unsigned int KitLevel(double level)
{
	if (!(level < 1.0))
		level = 1.0;
	if (level < 0.0)
		level = 0.0;
	return static_cast<unsigned int>(static_cast<int>(level * 255.0 + 0.5));
}

void SetBlend(int mode, double alpha)
{
	unsigned int value = KitLevel(alpha);
	if (value > 255)
		error2("Picture", __LINE__, "SetBlend");
	if (SetDrawBlendMode(mode, static_cast<int>(value)) != 0)
		error2("Picture", __LINE__, "SetBlend");
}

void ResetBlend()
{
	if (SetDrawBlendMode(KIT_BLEND_NONE, 0) != 0)
		error2("Picture", __LINE__, "ResetBlend");
}

void SetBright(double red, double green, double blue)
{
	unsigned int r = KitLevel(red);
	unsigned int g = KitLevel(green);
	unsigned int b = KitLevel(blue);
	if (r > 255)
		error2("Picture", __LINE__, "SetBright");
	if (g > 255)
		error2("Picture", __LINE__, "SetBright");
	if (b > 255)
		error2("Picture", __LINE__, "SetBright");
	if (SetDrawBright(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)) != 0)
		error2("Picture", __LINE__, "SetBright");
}

void ResetBright()
{
	if (SetDrawBright(255, 255, 255) != 0)
		error2("Picture", __LINE__, "ResetBright");
}

// Every scene picture is a full-screen layer, so it always goes at the
// origin, its transparent parts showing what lies beneath. A renderer can
// refuse a draw for a moment (a device lost while a full-screen window is
// in the background), and the next frame draws everything again: such a
// failure costs one frame's layer, not the game, so it is only counted.
static int drawPicFailures = 0;

void DrawPic(int number)
{
	int handle = Pic(number);
	if (DrawGraph(0, 0, handle, TRUE) != 0)
		drawPicFailures++;
}

int DrawPicFailures() { return drawPicFailures; }

void DrawPicRect(int x, int y, int width, int height, int handle)
{
	if (x < -2100000000 || x > 1050000000)
		error2("Picture", __LINE__, "DrawPicRect");
	if (y < -2100000000 || y > 1050000000)
		error2("Picture", __LINE__, "DrawPicRect");
	// The far corner must be a position too, not a sum past the int range.
	int64_t right = static_cast<int64_t>(x) + width;
	int64_t bottom = static_cast<int64_t>(y) + height;
	if (right < INT32_MIN || right > INT32_MAX)
		error2("Picture", __LINE__, "DrawPicRect");
	if (bottom < INT32_MIN || bottom > INT32_MAX)
		error2("Picture", __LINE__, "DrawPicRect");
	int x2 = static_cast<int>(right);
	int y2 = static_cast<int>(bottom);
	if (DrawModiGraph(x, y, x2, y, x2, y2, x, y2, handle, TRUE) != 0)
		error2("Picture", __LINE__, "DrawPicRect");
}
