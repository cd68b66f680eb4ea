// Resource handle tables: loading on first use, the byte source chosen once
// per run, development lists, unloading.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/System.h"
#include "resource/Resource.h"
#include "support/TestSupport.h"
#include "tools/pack/ClusterPack.h"

namespace {

struct Call {
	int entry;
	std::string bytes;
};
std::vector<Call> loads;
std::vector<std::pair<int, int>> unloads;
int nextHandle = 100;
int refuseLoads = 0;

int recordLoad(int n, autoList<unsigned char> *bytes)
{
	loads.push_back({n, std::string(reinterpret_cast<const char *>(bytes->buffer), bytes->count)});
	if (refuseLoads)
		return -1;
	return nextHandle++;
}

void recordUnload(int n, int handle) { unloads.push_back({n, handle}); }

// Every test works in its own folder, as the game does in its run folder.
class Tables : public ::testing::Test {
      protected:
	void SetUp() override
	{
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		loads.clear();
		unloads.clear();
	}
	void write(const std::string &name, const std::string &bytes) { writeFileBytes(dir.file(name), bytes); }
	Resource *table(const char *cluster, int count, const char *list)
	{
		return CreateResource(cluster, count, list, recordLoad, recordUnload);
	}
	TempDir dir;
};

std::string packed(const std::vector<std::string> &payloads)
{
	std::string file, error;
	EXPECT_TRUE(PackCluster(payloads, file, error)) << error;
	return file;
}

} // namespace

TEST_F(Tables, LoadsEachEntryOnceFromTheLooseFiles)
{
	write("a.png", "AAA");
	write("b.png", "");
	write("c.png", "CCCC");
	// Comments and blank lines between the entries, CR LF line ends, and a
	// path written the Windows way.
	write("list.txt", "; pictures\r\na.png\r\n\r\n;b.png is next\r\nsub\\..\\b.png\r\n\r\nc.png");
	ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
	Resource *pictures = table("Absent.grp", 3, "list.txt");

	EXPECT_EQ(GetHandle(pictures, 2), 100);
	int poolBefore = PoolFreeBlocks();
	EXPECT_EQ(GetHandle(pictures, 0), 101);
	EXPECT_EQ(PoolFreeBlocks(), poolBefore) << "the lent bytes are given back";
	EXPECT_EQ(GetHandle(pictures, 1), 102);
	EXPECT_EQ(GetHandle(pictures, 2), 100);
	EXPECT_EQ(GetHandle(pictures, 0), 101);

	ASSERT_EQ(loads.size(), 3u);
	EXPECT_EQ(loads[0].entry, 2);
	EXPECT_EQ(loads[0].bytes, "CCCC");
	EXPECT_EQ(loads[1].bytes, "AAA");
	EXPECT_EQ(loads[2].bytes, "");
}

TEST_F(Tables, ARefusedLoadIsTriedAgain)
{
	write("a.wav", "A");
	write("list.txt", "a.wav\n");
	Resource *sounds = table("Absent.se", 1, "list.txt");
	refuseLoads = 1;
	EXPECT_EQ(GetHandle(sounds, 0), -1);
	refuseLoads = 0;
	EXPECT_EQ(GetHandle(sounds, 0), 100);
	EXPECT_EQ(loads.size(), 2u);
}

TEST_F(Tables, ListWithOneLineTooManyOrTooFewFailsOnFirstLoad)
{
	write("a.png", "A");
	write("b.png", "B");
	write("short.txt", "; two entries expected\na.png\n\n");
	write("long.txt", "a.png\nb.png\na.png\n");
	write("both.txt", "a.png\nb.png\n");
	// Creating the tables reads nothing yet.
	Resource *tooFew = table("Absent.grp", 2, "short.txt");
	Resource *tooMany = table("Absent.grp", 2, "long.txt");
	Resource *missing = table("Absent.grp", 2, "nothing.txt");
	EXPECT_FATAL(GetHandle(tooFew, 0), "Resource", "LoadResourceFile");
	EXPECT_FATAL(GetHandle(tooMany, 1), "Resource", "LoadResourceFile");
	EXPECT_FATAL(GetHandle(missing, 0), "File", "fileOpen");
	EXPECT_FATAL(LoadResourceFile(table("Absent.grp", 2, "both.txt"), 2), "autoList", "autoList<char *>::GetElement");
}

// With no cluster file present at the first load, every table reads loose
// files for the rest of the run, even one whose cluster file turns up.
TEST_F(Tables, NoClusterAtFirstLoadMeansLooseFilesForTheRun)
{
	write("a.png", "loose A");
	write("pictures.txt", "a.png\n");
	write("se.txt", "a.png\n");
	Resource *pictures = table("Hurlbat.grp", 1, "pictures.txt");
	Resource *sounds = table("Hurlbat.se", 1, "se.txt");
	GetHandle(pictures, 0);
	write("Hurlbat.se", packed({"packed A"}));
	GetHandle(sounds, 0);
	ASSERT_EQ(loads.size(), 2u);
	EXPECT_EQ(loads[1].bytes, "loose A");
}

// With the first table's cluster file present, every table reads cluster
// files, and a table whose cluster file is missing fails to open it.
TEST_F(Tables, ClusterAtFirstLoadMeansClustersForTheRun)
{
	write("a.png", "loose A");
	write("pictures.txt", "a.png\na.png\n");
	write("Hurlbat.grp", packed({"packed 0", "packed 1"}));
	Resource *pictures = table("Hurlbat.grp", 2, "pictures.txt");
	Resource *music = table("Hurlbat.mus", 2, "pictures.txt");
	EXPECT_EQ(GetHandle(pictures, 1), 100);
	EXPECT_EQ(GetHandle(pictures, 0), 101);
	ASSERT_EQ(loads.size(), 2u);
	EXPECT_EQ(loads[0].bytes, "packed 1");
	EXPECT_EQ(loads[1].bytes, "packed 0");
	EXPECT_FATAL(GetHandle(music, 0), "File", "fileOpen");
}

TEST_F(Tables, UnloadsOnlyLoadedEntries)
{
	write("a", "A");
	write("list.txt", "a\na\na\na\n");
	Resource *music = table("Absent.mus", 4, "list.txt");
	UnloadAllHandle(music);
	EXPECT_TRUE(unloads.empty());

	GetHandle(music, 3);
	GetHandle(music, 1);
	UnloadHandle(music, 1);
	UnloadAllHandle(music);
	EXPECT_EQ(unloads, (std::vector<std::pair<int, int>>{{1, 101}, {3, 100}}));

	// Unloaded entries load again on the next request.
	EXPECT_EQ(GetHandle(music, 3), 102);
	EXPECT_EQ(loads.size(), 3u);
}

TEST_F(Tables, BadArgumentsAreFatal)
{
	EXPECT_FATAL(CreateResource(nullptr, 1, "l", recordLoad, recordUnload), "Resource", "CreateResource");
	EXPECT_FATAL(CreateResource("c", 1, nullptr, recordLoad, recordUnload), "Resource", "CreateResource");
	EXPECT_FATAL(CreateResource("c", 0, "l", recordLoad, recordUnload), "Resource", "CreateResource");
	EXPECT_FATAL(CreateResource("c", kResourceCountLimit + 1, "l", recordLoad, recordUnload), "Resource",
		     "CreateResource");
	EXPECT_FATAL(CreateResource("c", 1, "l", nullptr, recordUnload), "Resource", "CreateResource");
	EXPECT_FATAL(CreateResource("c", 1, "l", recordLoad, nullptr), "Resource", "CreateResource");

	Resource *sounds = table("Absent.se", 4, "list.txt");
	for (int n : {-1, 4}) {
		EXPECT_FATAL(GetHandle(sounds, n), "Resource", "GetHandle");
		EXPECT_FATAL(UnloadHandle(sounds, n), "Resource", "UnloadHandle");
	}
	EXPECT_FATAL(GetHandle(nullptr, 0), "Resource", "GetHandle");
	EXPECT_FATAL(UnloadHandle(nullptr, 0), "Resource", "UnloadHandle");
	EXPECT_FATAL(UnloadAllHandle(nullptr), "Resource", "UnloadAllHandle");
}

// The table keeps its own copies of the names it was given.
TEST_F(Tables, KeepsItsOwnCopiesOfTheNames)
{
	write("a", "A");
	write("list.txt", "a\n");
	char cluster[] = "Absent.grp";
	char list[] = "list.txt";
	Resource *pictures = table(cluster, 1, list);
	cluster[0] = list[0] = 'X';
	EXPECT_EQ(GetHandle(pictures, 0), 100);
	EXPECT_STREQ(pictures->fileName, "Absent.grp");
}
