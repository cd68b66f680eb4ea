// The packing tool as the build runs it: a development list in, a cluster
// file out that the game reads, and plain failures on bad input.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resource/ResourceCluster.h"
#include "support/TestSupport.h"
#include "tools/pack/ClusterPack.h"

namespace {

struct ToolRun {
	int status;
	std::string errors;
};

// Runs the tool in folder with the given arguments.
ToolRun pack(const TempDir &dir, const std::string &arguments)
{
	std::string command = "cd '" + dir.path() + "' && '" HURLBAT_PACK_EXE "' " + arguments + " 2>errors.txt";
	int raw = std::system(command.c_str());
	ToolRun run;
	run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
	run.errors = readFileBytes(dir.file("errors.txt"));
	return run;
}

std::string entry(const TempDir &dir, const char *cluster, int n)
{
	autoList<unsigned char> *list = ReadBinaryByResourceCluster(dir.file(cluster).c_str(), n);
	std::string bytes(reinterpret_cast<const char *>(list->buffer), list->count);
	delete list;
	return bytes;
}

} // namespace

TEST(PackTool, PacksAListTheGameReadsBack)
{
	TempDir dir;
	ASSERT_EQ(mkdir(dir.file("art").c_str(), 0700), 0);
	writeFileBytes(dir.file("art/title.png"), std::string("\x89PNG\r\n\x1a\n\xff\xff", 10));
	writeFileBytes(dir.file("art/empty.png"), "");
	writeFileBytes(dir.file("art/field.png"), std::string(5000, '\xff'));
	writeFileBytes(dir.file("Picture.txt"), "; pictures\r\nart\\title.png\r\n\r\nart\\empty.png\r\n;art\\old.png\r\n"
						"art/field.png\r\nart\\title.png\r\n");

	ToolRun run = pack(dir, "Picture.txt Hurlbat.grp");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(run.errors, "");
	EXPECT_EQ(entry(dir, "Hurlbat.grp", 0), readFileBytes(dir.file("art/title.png")));
	EXPECT_EQ(entry(dir, "Hurlbat.grp", 1), "");
	EXPECT_EQ(entry(dir, "Hurlbat.grp", 2), std::string(5000, '\xff'));
	EXPECT_EQ(entry(dir, "Hurlbat.grp", 3), readFileBytes(dir.file("art/title.png")));
	EXPECT_FATAL(entry(dir, "Hurlbat.grp", 4), "ResourceCluster", "ReadBinaryByResourceCluster");

	// The same inputs give the same bytes.
	std::string first = readFileBytes(dir.file("Hurlbat.grp"));
	ASSERT_EQ(pack(dir, "Picture.txt Again.grp").status, 0);
	EXPECT_TRUE(readFileBytes(dir.file("Again.grp")) == first);
}

TEST(PackTool, BadInputGetsAMessageAndNoFile)
{
	TempDir dir;
	writeFileBytes(dir.file("a.wav"), "RIFF");
	writeFileBytes(dir.file("good.txt"), "a.wav\n");
	writeFileBytes(dir.file("gap.txt"), "a.wav\n; next one is missing\nmissing.wav\n");
	writeFileBytes(dir.file("comments.txt"), "; nothing here\n\n");
	struct {
		const char *arguments;
		int status;
		const char *message;
	} cases[] = {
		{"gap.txt Out.se", 1, "gap.txt:3: cannot read entry 1 'missing.wav'"},
		{"nolist.txt Out.se", 1, "cannot read the list 'nolist.txt'"},
		{"comments.txt Out.se", 1, "names no entries"},
		{"good.txt nofolder/Out.se", 1, "cannot write 'nofolder/Out.se'"},
		{"good.txt", 2, "usage:"},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.arguments);
		ToolRun run = pack(dir, c.arguments);
		EXPECT_EQ(run.status, c.status);
		EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
		struct stat st;
		EXPECT_NE(stat(dir.file("Out.se").c_str(), &st), 0);
		EXPECT_NE(stat(dir.file("Out.se.part").c_str(), &st), 0);
	}
}

// The build packs the development lists into the run folder (the pictures
// twice, in Japanese and in English); what the game reads there must be the
// rendered files the lists name, entry for entry, in the numbers the game's
// tables expect.
TEST(PackTool, BuildsClustersHoldTheListedFiles)
{
	struct {
		const char *list, *cluster;
		size_t entries;
	} packs[] = {{"Picture.txt", "Hurlbat.grp", 26}, {"SoundEffect.txt", "Hurlbat.se", 4}, {"Music.txt", "Hurlbat.mus", 4},
		     {"PictureEn.txt", "HurlbatEn.grp", 26}};
	std::string run = HURLBAT_RUN_DIR;
	if (readFileBytes(run + "/Hurlbat.grp").empty())
		GTEST_SKIP() << "the build has not packed the art";
	for (auto &p : packs) {
		SCOPED_TRACE(p.cluster);
		std::vector<std::string> paths =
			ParseDevelopmentList(readFileBytes(std::string(HURLBAT_SOURCE_DIR) + "/" + p.list), nullptr);
		ASSERT_EQ(paths.size(), p.entries);
		for (size_t i = 0; i < paths.size(); i++) {
			std::string path = run + "/" + paths[i];
			for (char &c : path)
				if (c == '\\')
					c = '/';
			autoList<unsigned char> *list = ReadBinaryByResourceCluster((run + "/" + p.cluster).c_str(), static_cast<int>(i));
			std::string bytes(reinterpret_cast<const char *>(list->buffer), list->count);
			delete list;
			std::string expected = readFileBytes(path);
			EXPECT_FALSE(expected.empty()) << path;
			EXPECT_TRUE(bytes == expected) << "entry " << i << " differs from " << path;
		}
	}
}
