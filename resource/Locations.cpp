// The game's folders (see Locations.h): portable or installed mode, the
// paths of the packed data and of the save file, and the report when the
// data cannot be found anywhere.
#include "resource/Locations.h"

#include <filesystem>

#include "core/System.h"
#include "core/Texts.h"
#include "core/Tools.h"
#include "kit/kitText.h"
#include "resource/ClusterFiles.h"
#include "resource/File.h"
#include "resource/FileSystem.h"

// The data folder relative to the executable's folder; the build gives the
// installed layout's own.
#ifndef HURLBAT_DATA_RELATIVE
#define HURLBAT_DATA_RELATIVE "../share/hurlbat"
#endif

namespace {

const char *const kDataFiles[] = {HURLBAT_DATA_CLUSTER_NAMES};
const char *const kDevelopmentLists[] = {HURLBAT_DATA_CLUSTER_LISTS};
const char *const kSaveName = "HurlbatSave.dat";

int installed = 0;
int dataMissing = 0;
std::string dataFolder;

// How many of the data files are in the folder ("" for the working
// folder).
int dataFilesIn(const std::string &folder)
{
	int found = 0;
	for (const char *name : kDataFiles)
		found += fileExists((folder.empty() ? std::string(name) : folder + "/" + name).c_str());
	return found;
}

std::string workingFolder()
{
	std::error_code ec;
	std::string cwd = std::filesystem::current_path(ec).string();
	return ec ? "." : cwd;
}

} // namespace

std::string InstalledDataFolder()
{
	const char *chosen = getenv("HURLBAT_DATA_DIR");
	if (chosen && chosen[0])
		return chosen;
	std::string exe = ExecutableFolder();
	if (exe.empty())
		return HURLBAT_DATA_RELATIVE;
	return NormalPath(exe + "/" HURLBAT_DATA_RELATIVE);
}

void ChooseGameFolders()
{
	dataFolder = InstalledDataFolder();
	installed = 0;
	dataMissing = 0;
	int here = dataFilesIn("");
	if (here == HURLBAT_DATA_CLUSTER_COUNT)
		return;
	if (dataFilesIn(dataFolder) == HURLBAT_DATA_CLUSTER_COUNT) {
		installed = 1;
		return;
	}
	int lists = 0;
	for (const char *list : kDevelopmentLists)
		lists += fileExists(list);
	if (here == 0 && lists == HURLBAT_DATA_CLUSTER_COUNT)
		return; // the development files, as the build's run folder has them
	installed = 1;
	dataMissing = 1;
}

int InstalledMode() { return installed; }
int GameDataMissing() { return dataMissing; }

void SetGameFolders(int installedMode, const std::string &folder)
{
	installed = installedMode;
	dataFolder = folder;
	dataMissing = 0;
}

std::string GameDataPath(const char *name)
{
	if (!installed)
		return name;
	return dataFolder + "/" + name;
}

void ReportMissingGameData()
{
	std::string cwd = workingFolder();
	char *line = xcout("game data not found: neither the working folder '%s' nor '%s' holds " HURLBAT_CLUSTER_TEXT
	                   " (HURLBAT_DATA_DIR may name the folder that does)",
	                   cwd.c_str(), dataFolder.c_str());
	ReportProblem(line);
	memFree(line);
	char *missing = xcout(Text(TXT_DATA_MISSING), HURLBAT_CLUSTER_SHORT_TEXT);
	printfDx("%s\n", missing);
	memFree(missing);
	char *here = xcout(Text(TXT_DATA_MISSING_HERE), cwd.c_str());
	char *there = xcout(Text(TXT_DATA_MISSING_THERE), dataFolder.c_str());
	printfDx("%s\n", here);
	printfDx("%s\n", there);
	memFree(here);
	memFree(there);
	error2("Resource", __LINE__, "ReadResourceBinary");
}

std::string SaveFilePath()
{
	if (!installed)
		return kSaveName;
	std::string folder = UserDataFolder();
	return folder.empty() ? "" : folder + "/" + kSaveName;
}

std::string FallbackSaveFilePath()
{
	if (installed)
		return "";
	std::string folder = UserDataFolder();
	return folder.empty() ? "" : folder + "/" + kSaveName;
}

std::string SaveFileToRead()
{
	std::string home = SaveFilePath();
	std::string fallback = FallbackSaveFilePath();
	long long homeTime = home.empty() ? -1 : FileWrittenTime(home);
	long long fallbackTime = fallback.empty() ? -1 : FileWrittenTime(fallback);
	if (fallbackTime > homeTime)
		return fallback;
	return homeTime >= 0 ? home : "";
}
