// The rendered art and sound, checked for what the game relies on: picture
// sizes, the click regions painted where the scenes test the mouse, layers
// that leave the scoreboard texts and the panels uncovered, dark grounds
// under the white texts, sound lengths, the seamless loop of the batting
// music, headroom, and the packed (compressed) music against the rendered. The pictures are checked in both languages, as the
// game finds them through their development lists. The icons: every
// installed size, and the window icon the kit keeps. The spelling of the
// English pictures' words.
#include "kit/kitSound.h"
#include "kit/kitSoundTest.h"
#include "kit/kitTest.h"
#include "support/SoundFixture.h"
#include "support/TestSupport.h"
#include "tools/pack/ClusterPack.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cairo.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string assetPath(const char *name) { return std::string(HURLBAT_ASSET_DIR) + "/" + name; }

struct Pixel_st {
	int r, g, b, a;
};

// The picture files a development list names, entry 0 first, as paths
// from here: the list's paths are relative to the folder the game runs from.
std::vector<std::string> listedPictures(const char *list)
{
	std::vector<std::string> files =
		ParseDevelopmentList(readFileBytes(std::string(HURLBAT_SOURCE_DIR) + "/" + list), nullptr);
	for (std::string &f : files) {
		for (char &c : f)
			if (c == '\\')
				c = '/';
		f = std::string(HURLBAT_RUN_DIR) + "/" + f;
	}
	return files;
}

// The two sets of pictures: picture n is the same picture in both, with its
// words in the list's language.
const char *const kPictureLists[] = {"Picture.txt", "PictureEn.txt"};

class Picture {
      public:
	explicit Picture(const std::string &path) : s_(cairo_image_surface_create_from_png(path.c_str())) {}
	~Picture() { cairo_surface_destroy(s_); }
	bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
	int width() const { return cairo_image_surface_get_width(s_); }
	int height() const { return cairo_image_surface_get_height(s_); }
	Pixel_st at(int x, int y) const
	{
		const unsigned char *row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
		uint32_t v = ((const uint32_t *)row)[x];
		int a = cairo_image_surface_get_format(s_) == CAIRO_FORMAT_RGB24 ? 255 : (int)(v >> 24);
		return Pixel_st{(int)(v >> 16 & 255), (int)(v >> 8 & 255), (int)(v & 255), a};
	}

      private:
	cairo_surface_t *s_;
};

struct Rect_st {
	int x1, y1, x2, y2; // inclusive
};

int difference(Pixel_st p, Pixel_st q)
{
	return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

double luma(Pixel_st p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

TEST(Pictures, AllTwentySixAre320x240AndTheScreensAreOpaque)
{
	for (const char *list : kPictureLists) {
		SCOPED_TRACE(list);
		std::vector<std::string> pics = listedPictures(list);
		ASSERT_EQ(pics.size(), 26u);
		for (int n = 0; n < 26; n++) {
			Picture p(pics[n]);
			ASSERT_TRUE(p.ok()) << "picture " << n;
			EXPECT_EQ(p.width(), 320) << "picture " << n;
			EXPECT_EQ(p.height(), 240) << "picture " << n;
		}
		// The curtain must hide everything; the screens are drawn alone.
		for (int n : {0, 1, 2, 3, 4, 5, 25}) {
			Picture p(pics[n]);
			int clear = 0;
			for (int y = 0; y < 240; y++) {
				for (int x = 0; x < 320; x++) {
					clear += p.at(x, y).a != 255;
				}
			}
			EXPECT_EQ(clear, 0) << "picture " << n << " has see-through pixels";
		}
	}
}

// Each button or cell is painted exactly over the rectangle the scene tests:
// along every edge, the pixel just inside differs clearly from the one just
// outside (a shifted or resized button fails on some edge).
TEST(Pictures, ClickRegionsArePaintedAtTheirExactRectangles)
{
	struct Region_st {
		int picture;
		Rect_st r;
		const char *what;
	};
	std::vector<Region_st> regions = {
	    {2, {145, 155, 175, 170}, "title start"}, {2, {145, 175, 175, 185}, "title records"},
	    {3, {50, 85, 270, 145}, "name box"},      {3, {140, 205, 185, 230}, "name OK"},
	    {4, {135, 200, 185, 215}, "records clear"}, {4, {135, 215, 185, 230}, "records back"},
	};
	const int cellX[3] = {225, 257, 289};
	const int cellY[3] = {113, 145, 177};
	for (int row = 0; row < 3; row++) {
		for (int col = 0; col < 3; col++) {
			regions.push_back({5, {cellX[col], cellY[row], cellX[col] + 29, cellY[row] + 29}, "panel cell"});
		}
	}
	for (const char *list : kPictureLists) {
		SCOPED_TRACE(list);
		std::vector<std::string> pics = listedPictures(list);
		ASSERT_EQ(pics.size(), 26u);
		for (const Region_st &g : regions) {
			Picture p(pics[g.picture]);
			ASSERT_TRUE(p.ok());
			int weak = 0;
			for (int x = g.r.x1; x <= g.r.x2; x++) {
				weak += difference(p.at(x, g.r.y1), p.at(x, g.r.y1 - 1)) < 40;
				weak += difference(p.at(x, g.r.y2), p.at(x, g.r.y2 + 1)) < 40;
			}
			for (int y = g.r.y1; y <= g.r.y2; y++) {
				weak += difference(p.at(g.r.x1, y), p.at(g.r.x1 - 1, y)) < 40;
				weak += difference(p.at(g.r.x2, y), p.at(g.r.x2 + 1, y)) < 40;
			}
			EXPECT_EQ(weak, 0) << g.what << " at (" << g.r.x1 << ", " << g.r.y1 << ") has edge pixels that do not stand out";
		}
	}
}

// The nine cells wear their hit value: cells of equal value look alike,
// cells of different values do not.
TEST(Pictures, PanelCellsAreColouredByHitValue)
{
	const int value[9] = {1, 2, 1, 2, 4, 3, 1, 3, 1};
	for (const char *list : kPictureLists) {
		SCOPED_TRACE(list);
		Picture p(listedPictures(list).at(5));
		ASSERT_TRUE(p.ok());
		auto face = [&](int n) { return p.at(225 + (n % 3) * 32 + 4, 113 + (n / 3) * 32 + 24); };
		for (int a = 0; a < 9; a++) {
			for (int b = a + 1; b < 9; b++) {
				if (value[a] == value[b]) {
					EXPECT_EQ(difference(face(a), face(b)), 0) << "panels " << a + 1 << " and " << b + 1;
				} else {
					EXPECT_GE(difference(face(a), face(b)), 60) << "panels " << a + 1 << " and " << b + 1;
				}
			}
		}
	}
}

// The match layers are drawn after the scoreboard texts: over them they must
// be fully clear, and the layers shown while a panel click is awaited leave
// the whole grid uncovered. Each layer still shows something.
TEST(Pictures, LayersLeaveTheScoreboardTextsAndAwaitedPanelsUncovered)
{
	const Rect_st texts{224, 0, 319, 111};
	const Rect_st grid{223, 111, 319, 208};
	for (const char *list : kPictureLists) {
		SCOPED_TRACE(list);
		std::vector<std::string> pics = listedPictures(list);
		ASSERT_EQ(pics.size(), 26u);
		for (int n = 6; n <= 24; n++) {
			Picture p(pics[n]);
			ASSERT_TRUE(p.ok());
			int covered = 0, shown = 0;
			bool awaited = n == 9 || n == 10 || n == 20;
			for (int y = 0; y < 240; y++) {
				for (int x = 0; x < 320; x++) {
					int a = p.at(x, y).a;
					bool inTexts = x >= texts.x1 && y <= texts.y2;
					bool inGrid = x >= grid.x1 && y >= grid.y1 && y <= grid.y2;
					covered += a != 0 && (inTexts || (awaited && inGrid));
					shown += a != 0;
				}
			}
			EXPECT_EQ(covered, 0) << "layer " << n;
			EXPECT_GT(shown, 2000) << "layer " << n << " shows almost nothing";
		}
	}
}

// The game writes white text on these places; their ground must be dark.
// The title's square at (20, 150) is stretched under the name being typed,
// so it must also be one colour across each row (it is stretched tenfold
// across and would show blocks otherwise).
TEST(Pictures, WhiteTextsHaveDarkGround)
{
	struct Ground_st {
		int picture;
		Rect_st r;
		const char *what;
	};
	const Ground_st grounds[] = {
	    {2, {20, 150, 49, 179}, "title square stretched under the name input"},
	    {3, {75, 100, 245, 136}, "name box"},
	    {4, {160, 91, 278, 174}, "records values"},
	};
	for (const char *list : kPictureLists) {
		SCOPED_TRACE(list);
		std::vector<std::string> pics = listedPictures(list);
		ASSERT_EQ(pics.size(), 26u);
		for (const Ground_st &g : grounds) {
			Picture p(pics[g.picture]);
			ASSERT_TRUE(p.ok());
			for (int y = g.r.y1; y <= g.r.y2; y++) {
				for (int x = g.r.x1; x <= g.r.x2; x++) {
					ASSERT_LT(luma(p.at(x, y)), 90) << g.what << " at (" << x << ", " << y << ")";
				}
			}
		}
		// The scoreboard: seven texts at y 2, 18 ... 98, from x 228 to the edge.
		Picture board(pics[5]);
		for (int row = 0; row < 7; row++) {
			int top = 2 + row * 16;
			for (int y = top + 1; y <= top + 13; y++) {
				for (int x = 228; x < 320; x++) {
					ASSERT_LT(luma(board.at(x, y)), 90) << "scoreboard text row " << row << " at (" << x << ", " << y << ")";
				}
			}
		}
		Picture title(pics[2]);
		for (int y = 150; y < 180; y++) {
			for (int x = 21; x < 50; x++) {
				ASSERT_EQ(difference(title.at(x, y), title.at(20, y)), 0) << "row " << y;
			}
		}
	}
}

// The English list keeps the numbers of the Japanese one: an entry names
// the Japanese file itself for a picture without words, for which the
// painter leaves no English file, and otherwise the English file of the
// same number, which does not show the Japanese picture.
TEST(Pictures, TheEnglishListHasTheEnglishPictureOfEveryPictureWithWords)
{
	std::vector<std::string> ja = listedPictures("Picture.txt");
	std::vector<std::string> en = listedPictures("PictureEn.txt");
	ASSERT_EQ(ja.size(), 26u);
	ASSERT_EQ(en.size(), 26u);
	for (int n = 0; n < 26; n++) {
		char name[32];
		std::snprintf(name, sizeof name, "en/pic%02d.png", n);
		std::string english = assetPath(name);
		struct stat st;
		if (stat(english.c_str(), &st) != 0) {
			EXPECT_EQ(en[n], ja[n]) << "picture " << n << " has no words; both lists share its file";
			continue;
		}
		EXPECT_NE(en[n], ja[n]) << "picture " << n << " has words: the English list names " << english;
		std::error_code error;
		EXPECT_TRUE(std::filesystem::equivalent(en[n], english, error)) << "entry " << n << " is " << en[n];
		EXPECT_FALSE(readFileBytes(english) == readFileBytes(ja[n])) << english << " is the Japanese picture";
	}
}

struct Wav_st {
	int rate = 0, channels = 0, bits = 0;
	std::vector<int16_t> samples;
};

Wav_st readWav(const char *name)
{
	Wav_st w;
	std::string b = readFileBytes(assetPath(name));
	auto u32 = [&](size_t at) {
		return (uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
		       (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24;
	};
	auto u16 = [&](size_t at) { return (int)((unsigned char)b[at] | (unsigned char)b[at + 1] << 8); };
	if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
		return w;
	}
	for (size_t at = 12; at + 8 <= b.size();) {
		std::string id = b.substr(at, 4);
		size_t size = u32(at + 4);
		size_t body = at + 8;
		if (body + size > b.size()) {
			break;
		}
		if (id == "fmt " && size >= 16 && u16(body) == 1) {
			w.channels = u16(body + 2);
			w.rate = (int)u32(body + 4);
			w.bits = u16(body + 14);
		} else if (id == "data") {
			for (size_t i = 0; i + 1 < size; i += 2) {
				w.samples.push_back((int16_t)u16(body + i));
			}
		}
		at = body + size + (size & 1);
	}
	return w;
}

// Loudness of the sounding part: RMS over 50 ms windows within 20 dB of the
// loudest window, in dB of full scale.
double loudness(const Wav_st &w)
{
	size_t win = (size_t)w.rate / 20;
	std::vector<double> e;
	for (size_t i = 0; i + win <= w.samples.size(); i += win) {
		double sum = 0;
		for (size_t k = i; k < i + win; k++) {
			double v = w.samples[k] / 32768.0;
			sum += v * v;
		}
		e.push_back(sum / win);
	}
	double top = 0;
	for (double v : e) {
		top = std::max(top, v);
	}
	double sum = 0;
	int n = 0;
	for (double v : e) {
		if (v >= top * 0.01) {
			sum += v;
			n++;
		}
	}
	return 10 * std::log10(sum / n);
}

// The desktop shows the icon at every size the painter draws, the web
// page's manifest at 192 and 512: square, clear outside the board and solid
// in its middle. The window icon is the desktop's largest.
TEST(Icons, EverySizeIsSquareWithClearCornersAndTheWindowKeepsTheLargest)
{
	for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 192, 512}) {
		Picture icon(assetPath(("icon-" + std::to_string(size) + ".png").c_str()));
		ASSERT_TRUE(icon.ok()) << size;
		EXPECT_EQ(icon.width(), size);
		EXPECT_EQ(icon.height(), size);
		EXPECT_EQ(icon.at(0, 0).a, 0) << size;
		EXPECT_EQ(icon.at(size - 1, size - 1).a, 0) << size;
		EXPECT_EQ(icon.at(size / 2, size / 2).a, 255) << size;
	}
	int w = 0, h = 0;
	ASSERT_EQ(kitWindowIconSize(&w, &h), 0);
	EXPECT_EQ(w, 256);
	EXPECT_EQ(h, 256);
}

TEST(Sounds, LengthsHeadroomQuietEndsAndEvenLoudness)
{
	struct Sound_st {
		const char *name;
		double minSeconds, maxSeconds;
	};
	const Sound_st sounds[] = {
	    {"se0.wav", 0.05, 1.0}, {"se1.wav", 0.05, 1.0}, {"se2.wav", 0.05, 1.0}, {"se3.wav", 0.05, 1.0},
	    {"mus0.wav", 2.0, 9.0}, {"mus1.wav", 0.0, 60.0}, {"mus2.wav", 2.0, 9.0}, {"mus3.wav", 2.0, 9.0},
	};
	double quietest = 0, loudest = -100;
	for (const Sound_st &s : sounds) {
		Wav_st w = readWav(s.name);
		ASSERT_EQ(w.rate, 44100) << s.name;
		ASSERT_EQ(w.channels, 1) << s.name;
		ASSERT_EQ(w.bits, 16) << s.name;
		ASSERT_FALSE(w.samples.empty()) << s.name;
		double seconds = (double)w.samples.size() / w.rate;
		EXPECT_GE(seconds, s.minSeconds) << s.name;
		EXPECT_LE(seconds, s.maxSeconds) << s.name;
		int peak = 0;
		for (int16_t v : w.samples) {
			peak = std::max(peak, std::abs((int)v));
		}
		EXPECT_LE(peak, 29500) << s.name << " comes near full scale";
		// Starting or stopping at a high level would click.
		EXPECT_LE(std::abs((int)w.samples.front()), 100) << s.name;
		EXPECT_LE(std::abs((int)w.samples.back()), 100) << s.name;
		double l = loudness(w);
		quietest = std::min(quietest == 0 ? l : quietest, l);
		loudest = std::max(loudest, l);
	}
	EXPECT_LE(loudest - quietest, 4.0) << "loudness ranges from " << quietest << " to " << loudest << " dB";
}

// The batting music, set up in the kit as the game sets it up, returns to
// sample 23,690 when it reaches 90 ms before its end: the file holds a loop
// body of its own after the loop start and the tail after it, and what the
// kit plays after the jump repeats what it played after the loop start.
TEST(Sounds, BattingMusicLoopsSeamlessly)
{
	Wav_st w = readWav("mus1.wav");
	ASSERT_EQ(w.rate, 44100);
	long totalMs = (long)w.samples.size() * 1000 / w.rate;
	long fileTurn = (totalMs - 90) * w.rate / 1000;
	ASSERT_GT(fileTurn, 23690 + w.rate) << "the loop body is shorter than a second";
	EXPECT_GE((long)w.samples.size() - fileTurn, 90 * w.rate / 1000) << "the tail is shorter than 90 ms";

	TempDir dir;
	kitSoundStop();
	setenv("HURLBAT_AUDIO_CAPTURE", dir.file("out.wav").c_str(), 1);
	std::string bytes = readFileBytes(assetPath("mus1.wav"));
	int h = LoadSoundMemByMemImage(bytes.data(), (int)bytes.size(), -1);
	ASSERT_NE(h, -1);
	ASSERT_EQ(SetLoopSamplePosSoundMem(23690, h), 0);
	ASSERT_EQ(SetLoopStartTimePosSoundMem(GetSoundTotalTime(h) - 90, h), 0);
	ASSERT_EQ(ChangeVolumeSoundMem(255, h), 0);
	ASSERT_EQ(PlaySoundMem(h, KIT_PLAY_LOOP, 1), 0);
	long turn = (long)(GetSoundTotalTime(h) - 90) * 44100 / 1000;
	long frames = turn + 44100;
	for (long mixed = 0; mixed < frames; mixed += 735) {
		kitSoundFrameStep();
	}
	kitSoundStop();
	unsetenv("HURLBAT_AUDIO_CAPTURE");
	std::vector<int16_t> out;
	ASSERT_TRUE(readCapture(dir.file("out.wav"), out));
	ASSERT_GE((long)out.size(), 2 * frames);
	int worst = 0;
	for (long i = 0; i < 44100; i++) {
		worst = std::max(worst, std::abs(out[2 * (turn + i)] - out[2 * (23690 + i)]));
	}
	EXPECT_LE(worst, 64);
}

// The music is packed as Ogg Vorbis: each piece decodes to exactly the
// samples of the rendered WAV (the match waits for a piece's end, so its
// length is the game's timing), and what the coding changes stays well
// under the music (signal to noise, sample by sample, at the rate chosen;
// the noise drums count for most of the difference).
TEST(Sounds, PackedMusicIsTheRenderedMusicAtItsExactLength)
{
	const struct {
		const char *wav, *ogg;
	} pieces[] = {{"mus0.wav", "mus0.ogg"}, {"mus1.wav", "mus1.ogg"}, {"mus2.wav", "mus2.ogg"}, {"mus3.wav", "mus3.ogg"}};
	for (const auto &p : pieces) {
		SCOPED_TRACE(p.ogg);
		Wav_st w = readWav(p.wav);
		std::string bytes = readFileBytes(assetPath(p.ogg));
		EXPECT_LT(bytes.size(), w.samples.size() * 2 / 5) << "hardly compressed";
		int h = LoadSoundMemByMemImage(bytes.data(), (int)bytes.size(), -1);
		ASSERT_NE(h, -1);
		EXPECT_EQ(kitSoundLength(h), (long long)w.samples.size());
		DeleteSoundMem(h, 0);

		SF_INFO info{};
		SNDFILE *f = sf_open(assetPath(p.ogg).c_str(), SFM_READ, &info);
		ASSERT_NE(f, nullptr);
		EXPECT_EQ(info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
		std::vector<int16_t> decoded(w.samples.size() + 1);
		ASSERT_EQ(sf_readf_short(f, decoded.data(), (sf_count_t)decoded.size()), (sf_count_t)w.samples.size());
		sf_close(f);
		double signal = 0, noise = 0;
		for (size_t i = 0; i < w.samples.size(); i++) {
			double d = (double)w.samples[i] - decoded[i];
			signal += (double)w.samples[i] * w.samples[i];
			noise += d * d;
		}
		EXPECT_GE(10 * std::log10(signal / noise), 20.0);
	}
}

// Runs a shell command; its status and what it wrote to either stream.
struct Shell_st {
	int status;
	std::string output;
};

Shell_st shell(const TempDir &dir, const std::string &command)
{
	int raw = std::system(("(" + command + ") >'" + dir.file("output.txt") + "' 2>&1").c_str());
	return Shell_st{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFileBytes(dir.file("output.txt"))};
}

const std::string kSpellingChecker = std::string(HURLBAT_SOURCE_DIR) + "/tools/spelling/check-spelling";

// The checker knows English and the game's names, in any case, and names
// every other word with its file; a file it cannot read is an error, not a
// pass.
TEST(Spelling, TheCheckerPassesEnglishAndTheGamesNamesAndNamesEveryOtherWord)
{
	struct {
		std::vector<std::string> files;
		int status;
		std::vector<std::string> named, notNamed;
	} cases[] = {
	    {{"Play ball!\nThree strikes: your side is out\nIt's a hit, worth 4 points.\n"}, 0, {}, {}},
	    {{"Porcando scores a run\nHURLBAT\nEsc quits at any time\n"}, 0, {}, {}},
	    {{"Nice pitch!\n", "Strikke three\nPorcandos hitt it\n"},
	     1,
	     {"file1.txt", "Strikke", "Porcandos", "hitt"},
	     {"file0.txt", "pitch", "three"}},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.files.back());
		TempDir dir;
		std::string arguments;
		for (size_t i = 0; i < c.files.size(); i++) {
			std::string file = dir.file("file" + std::to_string(i) + ".txt");
			writeFileBytes(file, c.files[i]);
			arguments += " '" + file + "'";
		}
		Shell_st run = shell(dir, "'" + kSpellingChecker + "'" + arguments);
		EXPECT_EQ(run.status, c.status) << run.output;
		for (const std::string &word : c.named) {
			EXPECT_NE(run.output.find(word), std::string::npos) << word << " is not named:\n" << run.output;
		}
		for (const std::string &word : c.notNamed) {
			EXPECT_EQ(run.output.find(word), std::string::npos) << word << " is named:\n" << run.output;
		}
	}
	TempDir dir;
	EXPECT_EQ(shell(dir, "'" + kSpellingChecker + "' '" + dir.file("missing.txt") + "'").status, 2);
}

// Every word the painter paints in the English pictures is spelt right.
TEST(Spelling, EveryEnglishWordOfThePicturesIsKnown)
{
	TempDir dir;
	// The font libraries keep caches for the life of the process.
	Shell_st texts = shell(dir, "ASAN_OPTIONS=detect_leaks=0 '" HURLBAT_PAINTER_EXE "' --english-texts >'" +
					dir.file("texts.txt") + "'");
	ASSERT_EQ(texts.status, 0) << texts.output;
	ASSERT_FALSE(readFileBytes(dir.file("texts.txt")).empty());
	Shell_st check = shell(dir, "'" + kSpellingChecker + "' '" + dir.file("texts.txt") + "'");
	EXPECT_EQ(check.status, 0) << check.output;
}

} // namespace
