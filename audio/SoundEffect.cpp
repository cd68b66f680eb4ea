// Sound effects and echo: the request queue that the match fills with
// SEPlay and that EndFrame's SEFrame serves, the sound-effect table with
// its 128 handles per effect, and the echo copies. UnloadSE is called by
// EndProgram.
//
// The work is spread over frames: SEFrame does at most one thing per call
// (a start, a volume pass over one effect's 128 handles, or an echo action)
// and then rests a frame, and EndFrame gives the music its turn only on
// frames where SEFrame did nothing.
#include "audio/SoundEffect.h"

#include "audio/Sound.h"
#include "audio/Volume.h"
#include "core/System.h"
#include "resource/ClusterFiles.h"
#include "save/SaveData.h"

Resource *seTable = nullptr;
int seCopies[kSECount][kSECopies];
int seNextCopy[kSECount];
autoList<int> *seFresh = nullptr;
autoList<double> *seBaseVolume = nullptr;
autoQueue<int> *seQueue = nullptr;
int seWait = 0;
int echoCopies[kSECount][kEchoCopies];
int echoLoaded[kSECount];
autoQueue<int> *echoIndexQueue = nullptr;
autoQueue<int> *echoCopyQueue = nullptr;
int echoWait = 0;

namespace {

void PrepareSE()
{
	if (!seFresh)
		seFresh = new autoList<int>(kSECount, 0);
	if (!seBaseVolume)
		seBaseVolume = new autoList<double>(kSECount, 0.5);
	if (!seQueue)
		seQueue = new autoQueue<int>(256);
	if (!echoIndexQueue)
		echoIndexQueue = new autoQueue<int>(8);
	if (!echoCopyQueue)
		echoCopyQueue = new autoQueue<int>(8);
	if (!seTable)
		seTable = CreateResource(HURLBAT_CLUSTER_SOUND_EFFECTS, kSECount, HURLBAT_LIST_SOUND_EFFECTS, SE_Load, SE_Unload);
}

// One step of a rest counter toward 0; returns the value it had.
int CountDown(int &wait)
{
	int was = wait;
	if (wait > 0)
		wait--;
	else if (wait < 0)
		wait++;
	return was;
}

// The volume factor of effect i as the player set it.
double EffectVolume(int i) { return seBaseVolume->GetElement(i) * EffectLevel(); }

} // namespace

void SEPlay(int i)
{
	PrepareSE();
	// The count runs over the whole list the queue holds, taken entries
	// included until the queue runs empty or is compacted.
	int held = 0;
	for (int n = 0; n < seQueue->list->count; n++)
		if (seQueue->list->GetElement(n) == i)
			held++;
	if (held >= 2)
		return;
	seQueue->Enqueue(i);
}

int SEFrame()
{
	PrepareSE();
	if (CountDown(seWait) != 0)
		return 0;
	if (EchoFrame()) {
		seWait = 1;
		return 1;
	}
	if (seQueue->GetCount() == 0)
		return 0;
	int i = seQueue->Dequeue();
	GetHandle(seTable, i);
	if (seFresh->GetElement(i)) {
		// Just loaded: this turn sets the volumes, the sound starts on the
		// effect's next turn.
		for (int slot = 0; slot < kSECopies; slot++)
			SetVolume(seCopies[i][slot], EffectVolume(i));
		seQueue->Enqueue(i);
		seFresh->SetElement(i, 0);
	} else {
		// The next copy in turn; one still sounding spends the request.
		seNextCopy[i] = (seNextCopy[i] + 1) % kSECopies;
		SoundPlay(seCopies[i][seNextCopy[i]], 0, 1);
	}
	seWait = 1;
	return 1;
}

int SE_Load(int i, autoList<unsigned char> *bytes)
{
	PrepareSE();
	int handle = LoadSound(bytes);
	seFresh->SetElement(i, 1);
	seCopies[i][0] = handle;
	for (int slot = 1; slot < kSECopies; slot++)
		seCopies[i][slot] = DuplSound(handle);
	return handle;
}

void SE_Unload(int i, int handle)
{
	if (i < 0 || i >= kSECount)
		error2("SoundEffect", __LINE__, "SE_Unload");
	for (int slot = 1; slot < kSECopies; slot++)
		UnloadSound(seCopies[i][slot]);
	UnloadSound(handle);
}

void EchoPlay(int i, int copy)
{
	PrepareSE();
	echoIndexQueue->Enqueue(i);
	echoCopyQueue->Enqueue(copy);
}

int EchoLoad(int i)
{
	PrepareSE();
	if (i < 0 || i >= kSECount)
		error2("SoundEffect", __LINE__, "EchoLoad");
	if (echoLoaded[i])
		return 0;
	for (int s = 0; s < kEchoCopies; s++) {
		int n = kEchoCopies - s;
		int copy = DuplSound(GetHandle(seTable, i));
		SetVolume(copy, EffectVolume(i) * n * 0.125);
		echoCopies[i][s] = copy;
	}
	echoLoaded[i] = 1;
	return 1;
}

int EchoFrame()
{
	PrepareSE();
	if (CountDown(echoWait) != 0)
		return 0;
	while (echoIndexQueue->GetCount() > 0) {
		int i = echoIndexQueue->Dequeue();
		int k = echoCopyQueue->Dequeue();
		if (k == -1) {
			if (EchoLoad(i))
				return 1;
			continue; // the copies existed: no action of its own
		}
		if (i < 0 || i >= kSECount || k < 0 || k >= kEchoCopies || !echoLoaded[i])
			error2("SoundEffect", __LINE__, "EchoFrame");
		SoundPlay(echoCopies[i][k], 0, 1);
		echoWait = 10;
		return 1;
	}
	return 0;
}

void UnloadEcho(int i)
{
	PrepareSE();
	echoIndexQueue->Clear();
	echoCopyQueue->Clear();
	echoWait = 0;
	if (i < 0 || i >= kSECount)
		error2("SoundEffect", __LINE__, "UnloadEcho");
	if (echoLoaded[i]) {
		for (int s = 0; s < kEchoCopies; s++)
			UnloadSound(echoCopies[i][s]);
		echoLoaded[i] = 0;
	}
}

void UnloadSE()
{
	PrepareSE();
	seQueue->Clear();
	seWait = 1;
	for (int i = 0; i < kSECount; i++)
		UnloadEcho(i);
	UnloadAllHandle(seTable);
}

void ReapplyEffectVolumes()
{
	if (!seTable)
		return;
	for (int i = 0; i < kSECount; i++) {
		if (seCopies[i][0] <= 0)
			continue; // not loaded yet: it takes the level when it is
		for (int slot = 0; slot < kSECopies; slot++)
			SetVolume(seCopies[i][slot], EffectVolume(i));
		if (echoLoaded[i])
			for (int s = 0; s < kEchoCopies; s++)
				SetVolume(echoCopies[i][s], EffectVolume(i) * (kEchoCopies - s) * 0.125);
	}
}
