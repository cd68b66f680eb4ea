// The game's language: how it is chosen at start, the title's switch, and
// the save file's line that keeps the player's choice.
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Language.h"
#include "core/Texts.h"
#include "kit/kitTest.h"
#include "save/Jammer.h"
#include "save/SaveData.h"
#include "save/SaveFile.h"
#include "support/TestSupport.h"

namespace {

// The save's text as the game writes it (unscrambled).
std::string unjam(const std::string &bytes)
{
	autoList<unsigned char> list;
	for (unsigned char c : bytes)
		list.AddElement(c);
	Jammer(&list);
	return std::string(reinterpret_cast<char *>(list.buffer), list.count);
}

int lineCount(const std::string &text)
{
	int n = 0;
	for (char c : text)
		n += c == '\n';
	return n;
}

// The frame a run captured, as pixels.
std::vector<unsigned int> captured(const TempDir &dir, const char *name)
{
	std::vector<unsigned int> pixels(320 * 240);
	if (kitLoadCapture(dir.file(name).c_str(), pixels.data()) != 0)
		pixels.clear();
	return pixels;
}

// Pixels that differ between two frames, within a rectangle.
int differing(const std::vector<unsigned int> &a, const std::vector<unsigned int> &b, int x1 = 0, int y1 = 0,
              int x2 = 320, int y2 = 240)
{
	if (a.size() != 320 * 240 || b.size() != 320 * 240)
		return -1;
	int n = 0;
	for (int y = y1; y < y2; y++)
		for (int x = x1; x < x2; x++)
			n += (a[y * 320 + x] & 0xFFFFFF) != (b[y * 320 + x] & 0xFFFFFF);
	return n;
}

// A save of the defaults with the given 28th line (none when empty).
std::string saveWithLanguage(const std::string &line)
{
	std::string text = "Hurlbat\r\n0\r\n2\r\n1\r\n0\r\n1\r\n2\r\n3\r\n4\r\n7\r\n5\r\n8\r\n6\r\n9\r\n10\r\n11\r\n13\r\n"
	                   "1050000000\r\n1050000000\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
	return line.empty() ? text : text + line;
}

// The title, captured once the curtain is up, in a run with the given
// environment, arguments and save text (the defaults' 27 lines when
// empty, so that no first start fits the window to a display).
struct TitleRun_st {
	GameRun run;
	std::vector<unsigned int> title;
	std::string saved; // the save's text after the run
};

TitleRun_st titleIn(const std::string &env, const std::string &args = "", const std::string &saveText = "",
                    const std::string &more = "")
{
	TempDir dir;
	writeFileBytes(dir.file("HurlbatSave.dat"), unjam(saveText.empty() ? saveWithLanguage("") : saveText));
	TitleRun_st r;
	r.run = runGame(dir, "90 capture title.png\n" + more, env, args);
	r.title = captured(dir, "title.png");
	r.saved = unjam(readFileBytes(dir.file("HurlbatSave.dat")));
	return r;
}

} // namespace

TEST(Language, PreferencesTakeTheFirstLanguageTheGameHas)
{
	struct Case {
		std::vector<const char *> codes;
		Language expected;
	};
	const Case cases[] = {
		{{}, LANGUAGE_JA},                   // the C locale: no language named
		{{"ja"}, LANGUAGE_JA},
		{{"en"}, LANGUAGE_EN},
		{{"fr"}, LANGUAGE_EN},               // none the game has
		{{"fr", "ja", "en"}, LANGUAGE_JA},   // the first the game has
		{{"de", "en", "ja"}, LANGUAGE_EN},
		{{"ja", "en"}, LANGUAGE_JA},
		{{"jpn", "eng"}, LANGUAGE_EN},       // three-letter codes are others
	};
	for (const Case &c : cases)
		EXPECT_EQ(LanguageOfPreferences(c.codes.data(), static_cast<int>(c.codes.size())), c.expected)
			<< (c.codes.empty() ? "(none)" : c.codes[0]);
	EXPECT_EQ(LanguageOfPreferences(nullptr, 3), LANGUAGE_JA);
}

TEST(Language, CodesAndTheirLanguages)
{
	EXPECT_EQ(LanguageOfCode("ja"), LANGUAGE_JA);
	EXPECT_EQ(LanguageOfCode("en"), LANGUAGE_EN);
	for (const char *other : {"", "j", "JA", "en ", "eng", "ja_JP", "fr"})
		EXPECT_EQ(LanguageOfCode(other), LANGUAGE_NONE) << other;
	EXPECT_EQ(LanguageOfCode(nullptr), LANGUAGE_NONE);
	EXPECT_STREQ(LanguageCode(LANGUAGE_JA), "ja");
	EXPECT_STREQ(LanguageCode(LANGUAGE_EN), "en");
	EXPECT_EQ(LanguageCode(LANGUAGE_NONE), nullptr);
}

TEST(Language, TheSaveKeepsAChoiceOnlyOnceMadeAsItsLine28)
{
	TempDir dir;
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	EXPECT_EQ(SaveData.language, LANGUAGE_NONE);
	WriteSaveData();
	// No choice: the 27 lines of a save as it always was.
	EXPECT_EQ(unjam(readFileBytes("HurlbatSave.dat")), saveWithLanguage(""));

	for (Language chosen : {LANGUAGE_EN, LANGUAGE_JA}) {
		SaveData.language = chosen;
		strcpy(SaveData.playerName, "Ann");
		SaveData.losses = 4;
		WriteSaveData();
		std::string text = unjam(readFileBytes("HurlbatSave.dat"));
		EXPECT_EQ(lineCount(text), 28);
		EXPECT_EQ(text.substr(text.size() - 4), std::string(LanguageCode(chosen)) + "\r\n");
		memset(&SaveData, 0, sizeof SaveData);
		LoadSaveData();
		EXPECT_EQ(SaveData.language, chosen);
		EXPECT_STREQ(SaveData.playerName, "Ann");
		EXPECT_EQ(SaveData.losses, 4);
	}
}

TEST(Language, ALine28ThatIsNoWholeLanguageIsNoChoice)
{
	struct Case {
		const char *line;
		int expected;
	};
	const Case cases[] = {
		{"en\r\n", LANGUAGE_EN}, {"ja\n", LANGUAGE_JA}, {"en", LANGUAGE_NONE}, // cut short
		{"fr\r\n", LANGUAGE_NONE}, {"EN\r\n", LANGUAGE_NONE}, {"\r\n", LANGUAGE_NONE},
		{"en\r", LANGUAGE_NONE}, // a CR alone: damaged
	};
	for (const Case &c : cases) {
		TempDir dir;
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		std::string text = saveWithLanguage(c.line);
		text.replace(text.find("\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"), 6, "\r\n12\r\n"); // at-bats 12
		writeFileBytes("HurlbatSave.dat", unjam(text));
		LoadSaveData();
		EXPECT_EQ(SaveData.language, c.expected) << c.line;
		EXPECT_EQ(SaveData.atBats, 12) << c.line; // the 27 lines load as ever
		EXPECT_EQ(SaveData.windowZoom, 1.0) << c.line;
	}
}

TEST(Language, AtStartTheOptionWinsThenTheSavedChoiceThenTheSystem)
{
	TitleRun_st japanese = titleIn("");
	TitleRun_st english = titleIn("HURLBAT_LANGUAGE=en");
	ASSERT_EQ(japanese.run.code, 0) << japanese.run.err;
	ASSERT_EQ(english.run.code, 0) << english.run.err;
	ASSERT_GT(differing(japanese.title, english.title), 1000); // the English title picture
	// Neither run chose: both saves are the 27 lines.
	EXPECT_EQ(japanese.saved, saveWithLanguage(""));
	EXPECT_EQ(english.saved, saveWithLanguage(""));

	struct Case {
		const char *what, *env, *args;
		std::string save;
		bool isEnglish;
		bool bySystem; // decided by the locale the game starts in
	};
	const Case cases[] = {
		{"system Japanese", "LANG=ja_JP.UTF-8", "", "", false, true},
		{"system French", "LANG=fr_FR.UTF-8", "", "", true, true},
		{"system English", "LANG=en_GB.UTF-8", "", "", true, true},
		{"C locale", "LANG=C", "", "", false, true},
		{"option", "LANG=ja_JP.UTF-8", "--language en", "", true, false},
		{"option over variable", "HURLBAT_LANGUAGE=en", "--language=ja", "", false, false},
		{"saved English over system", "LANG=ja_JP.UTF-8", "", saveWithLanguage("en\r\n"), true, false},
		{"saved Japanese over system", "LANG=en_US.UTF-8", "", saveWithLanguage("ja\r\n"), false, false},
		{"variable over save", "HURLBAT_LANGUAGE=ja", "", saveWithLanguage("en\r\n"), false, false},
		{"unknown variable left aside", "HURLBAT_LANGUAGE=de LANG=en_US.UTF-8", "", "", true, true},
	};
	for (const Case &c : cases) {
		// Windows' languages are the display language, which a program's
		// environment does not change (tests/windows/run plays the zip in
		// an English Windows for that).
		if (c.bySystem && kOnWindows)
			continue;
		TitleRun_st r = titleIn(c.env, c.args, c.save);
		ASSERT_EQ(r.run.code, 0) << c.what << "\n" << r.run.err;
		EXPECT_EQ(differing(r.title, c.isEnglish ? english.title : japanese.title), 0) << c.what;
		// A run's language is no choice of the player's: the save is as it was.
		EXPECT_EQ(r.saved, c.save.empty() ? saveWithLanguage("") : c.save) << c.what;
	}

	TitleRun_st wrong = titleIn("", "--language fr");
	EXPECT_EQ(wrong.run.code, 64);
	EXPECT_NE(wrong.run.err.find("unknown language 'fr'"), std::string::npos) << wrong.run.err;
	EXPECT_TRUE(wrong.title.empty()); // no window
}

TEST(Language, TheTitleSwitchChangesAtOnceAndKeepsTheChoice)
{
	TitleRun_st japanese = titleIn("");
	TitleRun_st english = titleIn("HURLBAT_LANGUAGE=en");

	// Japanese: the switch shows only under the cursor, in its corner.
	TitleRun_st hover = titleIn("", "", "", "80 mouse 300 230\n");
	EXPECT_GT(differing(hover.title, japanese.title, 266, 222, 320, 240), 0);
	EXPECT_EQ(differing(hover.title, japanese.title) - differing(hover.title, japanese.title, 266, 222, 320, 240),
	          0);

	// L, then a click: English, then Japanese again, each kept.
	struct Case {
		const char *what, *script;
		bool isEnglish;
		const char *savedLine;
	};
	const Case cases[] = {
		{"key L", "60 key down l\n61 key up l\n70 mouse 10 10\n", true, "en\r\n"},
		{"click", "60 click left 300 230\n62 mouse 10 10\n", true, "en\r\n"},
		{"click twice", "40 click left 300 230\n60 click left 300 230\n62 mouse 10 10\n", false, "ja\r\n"},
	};
	for (const Case &c : cases) {
		TitleRun_st r = titleIn("", "", "", c.script);
		ASSERT_EQ(r.run.code, 0) << c.what << "\n" << r.run.err;
		EXPECT_EQ(differing(r.title, c.isEnglish ? english.title : japanese.title), 0) << c.what;
		EXPECT_EQ(r.saved, saveWithLanguage(c.savedLine)) << c.what;
	}
}

TEST(Language, TheLongestEnglishNameStaysInItsBox)
{
	// The name screen with a short name and with ten of the widest letters,
	// while typed and once entered: right of the box (x 270) both look the
	// same, so the wide name draws nothing there.
	auto nameScreen = [](const std::string &name) {
		TempDir dir;
		writeFileBytes(dir.file("HurlbatSave.dat"), unjam(saveWithLanguage("en\r\n")));
		std::string script = "100 click left 160 162\n200 click left 160 115\n210 type " + name +
		                     "\n220 capture typing.png\n221 key down return\n222 key up return\n"
		                     "300 capture entered.png\n";
		GameRun run = runGame(dir, script);
		EXPECT_EQ(run.code, 0) << run.err;
		return std::vector<std::vector<unsigned int>>{captured(dir, "typing.png"), captured(dir, "entered.png")};
	};
	auto narrow = nameScreen("Ann");
	auto wide = nameScreen("WWWWWWWWWW");
	for (int i = 0; i < 2; i++) {
		EXPECT_GT(differing(narrow[i], wide[i], 75, 90, 270, 145), 0) << i; // the name is drawn
		EXPECT_EQ(differing(narrow[i], wide[i], 270, 85, 320, 150), 0) << i;
	}
}
