// The curtain and the scene frame tail. Every scene loop calls SceneFrame
// once a frame, plans its fades with GTSetCurtain and leaves through
// FadeScene. Failures end the game through error2 with the stem GTPicture.
#include "scenes/GTPicture.h"

#include <cmath>

#include "core/Engine.h"
#include "core/System.h"
#include "core/Texts.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "resource/Resource.h"

double curtainLevel = 0.0;
autoQueue<double> *curtainQueue = nullptr;
TaskGroup sharedTaskGroup = nullptr;

static autoQueue<double> *CurtainQueue()
{
	if (!curtainQueue)
		curtainQueue = new autoQueue<double>(1024);
	return curtainQueue;
}

// Curtain levels live in -1..1. A level that is no number has no place in
// that range, and a fade towards it would never arrive.
static double CurtainRange(double level)
{
	if (std::isnan(level))
		error2("GTPicture", __LINE__, "GTSetCurtain");
	if (level < -1.0)
		return -1.0;
	if (level >= 1.0)
		return 1.0;
	return level;
}

void GTSetCurtain(int frames, double from, double to)
{
	from = CurtainRange(from);
	to = CurtainRange(to);
	if (static_cast<unsigned int>(frames) > static_cast<unsigned int>(kSizeLimit))
		error2("GTPicture", __LINE__, "GTSetCurtain");
	autoQueue<double> *queue = CurtainQueue();
	queue->Clear();
	if (frames != 0) {
		queue->Enqueue(from);
		for (int i = 1; i < frames; i++)
			queue->Enqueue(static_cast<double>(i) / frames * (to - from) + from);
	}
	queue->Enqueue(to);
}

void CurtainFrame()
{
	autoQueue<double> *queue = CurtainQueue();
	double level = queue->GetCount() == 0 ? curtainLevel : queue->Dequeue();
	curtainLevel = level;
	DrawCurtain(level);
	// Open with no fade planned, the curtain is not drawn until the next
	// fade: its picture is released meanwhile and read again then.
	if (level == 0.0 && queue->GetCount() == 0)
		UnloadHandle(GetPictureTable(), 0);
}

void DrawCurtain(double level)
{
	if (level == 0.0)
		return;
	if (level < 0.0) {
		SetBright(0.0, 0.0, 0.0); // the curtain picture in black
		level = -level;
	}
	if (level < 1.0)
		SetBlend(KIT_BLEND_ALPHA, level);
	// Far larger than the screen, so the picture covers all of it.
	DrawPicRect(0, 0, 800, 600, Pic(0));
	ResetBlend();
	ResetBright();
}

void FadeScene(int picture, double target)
{
	// The fade ends at the target held to the curtain's range; comparing
	// with a target outside it would never end.
	target = CurtainRange(target);
	GTSetCurtain(60, curtainLevel, target);
	while (curtainLevel != target) {
		DrawPic(picture);
		SceneFrame();
	}
}

void SceneFrame()
{
	if (!sharedTaskGroup)
		sharedTaskGroup = CreateTaskGroup();
	ExecuteTaskGroup(sharedTaskGroup);
	CurtainFrame();
	EndFrame();
	clsDx();
	if (debugMode)
		printfDx("%s\n", Text(TXT_DEBUG_MODE));
}
