// The catalogue of the game's texts: the Japanese table is the game's
// texts as they always were, and the English one is spelled right.
#include <cctype>
#include <cstdlib>
#include <regex>
#include <string>

#include "core/Texts.h"
#include "support/TestSupport.h"

TEST(Texts, JapaneseIsTheGamesOwnTextsAndTheDefault)
{
	EXPECT_EQ(GameLanguage(), LANGUAGE_JA); // nothing chose
	EXPECT_EQ(std::string(Text(TXT_CPU_TEAM)), sjis("ぽるかんど"));
	EXPECT_EQ(std::string(Text(TXT_INNING_BOTTOM)), "%d" + sjis("回裏"));
	EXPECT_EQ(std::string(Text(TXT_DEFAULT_NAME)), sjis("あああああ"));
	EXPECT_EQ(std::string(Text(TXT_EARNED_RUN_AVERAGE)), sjis("防御率"));
	EXPECT_EQ(std::string(Text(TXT_RECORD_COUNT)), "%03d");
	SetGameLanguage(LANGUAGE_EN);
	EXPECT_STREQ(Text(TXT_CPU_TEAM), "Porcando");
	SetGameLanguage(LANGUAGE_NONE); // no choice speaks Japanese
	EXPECT_EQ(GameLanguage(), LANGUAGE_JA);
}

TEST(Texts, EnglishHasOnlyAsciiAndTheSameNumbersToFill)
{
	// A format's conversions in order: English fills them as Japanese does.
	auto conversions = [](const char *text) {
		std::string found;
		for (const char *p = text; *p; p++)
			if (*p == '%' && p[1]) {
				p++;
				while (*p && !std::isalpha(static_cast<unsigned char>(*p)))
					p++;
				found += *p;
			}
		return found;
	};
	for (int i = 0; i < TXT_COUNT; i++) {
		TextId id = static_cast<TextId>(i);
		const char *english = TextIn(LANGUAGE_EN, id);
		EXPECT_GT(std::string(english).size(), 0u) << i;
		for (const char *p = english; *p; p++)
			EXPECT_LT(static_cast<unsigned char>(*p), 0x80) << english;
		EXPECT_EQ(conversions(english), conversions(TextIn(LANGUAGE_JA, id))) << english;
	}
}

TEST(Texts, EnglishIsSpelledRight)
{
	std::string checker = std::string(HURLBAT_SOURCE_DIR) + "/tools/spelling/check-spelling";
	if (std::system("command -v hunspell >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "hunspell is not installed";
	// Every English text as words: conversions and the file names of the
	// missing-data line are left out.
	std::string words;
	std::regex conversion("%[-0-9.]*[a-z]");
	for (int i = 0; i < TXT_COUNT; i++)
		words += std::regex_replace(TextIn(LANGUAGE_EN, static_cast<TextId>(i)), conversion, "") + "\n";
	TempDir dir;
	writeFileBytes(dir.file("english.txt"), words);
	std::string command = "'" + checker + "' '" + dir.file("english.txt") + "' > '" + dir.file("out.txt") + "' 2>&1";
	EXPECT_EQ(std::system(command.c_str()), 0) << readFileBytes(dir.file("out.txt"));
}
