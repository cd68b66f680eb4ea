// Resource handle tables: entry numbers of one kind of resource (pictures,
// sound effects, music) turned into kit handles on first use.
//
// The picture, sound-effect and music owners each create one table on first
// need, call GetHandle whenever they want a handle and UnloadAllHandle at
// shutdown. A table does not know what its entries are: it fetches the
// bytes, lends them to its loader and remembers the handle the loader makes.
//
// The bytes come from the table's cluster file when the first table that
// loads anything finds its cluster file present, else from the loose files
// named in the development lists. That choice is made once per run and
// holds for every table.
#pragma once

#include "core/autoList.h"

// Turns entry n's bytes into a kit handle. The bytes are lent: the table
// releases them as soon as the loader returns, so the loader copies what it
// keeps. -1 leaves the entry not loaded.
typedef int (*ResourceLoader)(int n, autoList<unsigned char> *bytes);
// Releases the handle of a loaded entry.
typedef void (*ResourceUnloader)(int n, int handle);

struct Resource {
	char *fileName;		 // cluster file, relative to the working folder
	char *listFile;		 // development list, relative to the working folder
	int count;		 // entries 0..count-1
	ResourceLoader loader;
	ResourceUnloader unloader;
	int *handles;		 // per entry; -1 while not loaded
	autoList<char *> *lines; // the development list's entry lines, once read
};

// The largest table CreateResource accepts.
constexpr int kResourceCountLimit = 1000000;

Resource *CreateResource(const char *fileName, int count, const char *listFile, ResourceLoader loader,
			 ResourceUnloader unloader);
int GetHandle(Resource *table, int n);
void UnloadHandle(Resource *table, int n);
void UnloadAllHandle(Resource *table);

// Where the bytes of entry n come from; used by GetHandle.
autoList<unsigned char> *ReadResourceBinary(Resource *table, int n);
autoList<unsigned char> *LoadResourceFile(Resource *table, int n);
