// Resource handle tables (see Resource.h). Called by the picture, sound
// effect and music owners; reads through the cluster reader
// (ResourceCluster) or the file layer (File).
#include "resource/Resource.h"

#include <cstring>

#include "core/System.h"
#include "resource/File.h"
#include "resource/Locations.h"
#include "resource/ResourceCluster.h"

static char *copyText(const char *text)
{
	return static_cast<char *>(memClone(static_cast<int>(strlen(text)) + 1, text));
}

Resource *CreateResource(const char *fileName, int count, const char *listFile, ResourceLoader loader,
			 ResourceUnloader unloader)
{
	if (!fileName)
		error2("Resource", __LINE__, "CreateResource");
	if (!listFile)
		error2("Resource", __LINE__, "CreateResource");
	// Every table of the game is small; a count outside this range is a
	// mistake of the caller, not a table to allocate.
	if (count < 1 || count > kResourceCountLimit)
		error2("Resource", __LINE__, "CreateResource");
	if (!loader)
		error2("Resource", __LINE__, "CreateResource");
	if (!unloader)
		error2("Resource", __LINE__, "CreateResource");

	Resource *table = static_cast<Resource *>(memAlloc(sizeof(Resource)));
	table->fileName = copyText(fileName);
	table->listFile = copyText(listFile);
	table->count = count;
	table->loader = loader;
	table->unloader = unloader;
	table->handles = static_cast<int *>(memAlloc(count * static_cast<int>(sizeof(int))));
	for (int i = 0; i < count; i++)
		table->handles[i] = -1;
	table->lines = nullptr;
	return table;
}

int GetHandle(Resource *table, int n)
{
	if (!table)
		error2("Resource", __LINE__, "GetHandle");
	if (n < 0 || n >= table->count)
		error2("Resource", __LINE__, "GetHandle");
	if (table->handles[n] == -1) {
		autoList<unsigned char> *bytes = ReadResourceBinary(table, n);
		table->handles[n] = table->loader(n, bytes);
		memFree(bytes->TakeBuffer());
		delete bytes;
	}
	return table->handles[n];
}

void UnloadHandle(Resource *table, int n)
{
	if (!table)
		error2("Resource", __LINE__, "UnloadHandle");
	if (n < 0 || n >= table->count)
		error2("Resource", __LINE__, "UnloadHandle");
	if (table->handles[n] != -1) {
		table->unloader(n, table->handles[n]);
		table->handles[n] = -1;
	}
}

void UnloadAllHandle(Resource *table)
{
	if (!table)
		error2("Resource", __LINE__, "UnloadAllHandle");
	for (int i = 0; i < table->count; i++)
		UnloadHandle(table, i);
}

// The byte source of every table for the whole run, decided by the first
// table that loads anything: its cluster file present means the game was
// packed, absent means it runs from the development files. An installed
// game reads the cluster files from its data folder.
enum ByteSource { kSourceUndecided, kSourceCluster, kSourceLoose };
static ByteSource byteSource = kSourceUndecided;

autoList<unsigned char> *ReadResourceBinary(Resource *table, int n)
{
	if (!table)
		error2("Resource", __LINE__, "ReadResourceBinary");
	if (byteSource == kSourceUndecided) {
		if (GameDataMissing())
			ReportMissingGameData();
		byteSource = fileExists(GameDataPath(table->fileName).c_str()) ? kSourceCluster : kSourceLoose;
	}
	if (byteSource == kSourceCluster)
		return ReadBinaryByResourceCluster(GameDataPath(table->fileName).c_str(), n);
	return LoadResourceFile(table, n);
}

autoList<unsigned char> *LoadResourceFile(Resource *table, int n)
{
	if (!table)
		error2("Resource", __LINE__, "LoadResourceFile");
	if (!table->lines) {
		autoList<char *> *lines = readLines(table->listFile);
		table->lines = lines;
		// Blank lines and lines starting with ';' are comments.
		for (int i = 0; i < lines->count;) {
			char *line = lines->GetElement(i);
			if (line[0] == '\0' || line[0] == ';')
				memFree(lines->DesertElement(i));
			else
				i++;
		}
		if (lines->count != table->count)
			error2("Resource", __LINE__, "LoadResourceFile");
	}
	return readBinary(table->lines->GetElement(n));
}
