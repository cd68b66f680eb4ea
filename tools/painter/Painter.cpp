// The picture painter: draws the game's pictures (picNN.png, one for each
// entry of Picture.txt), the same pictures with English words (en/picNN.png,
// one for every picture that has words; the others serve both languages), a
// contact sheet of both sets for review and the game's icon in every
// installed size (icon-16.png .. icon-256.png, and icon-192.png and
// icon-512.png for the web page) into the folder given on the command line.
// The build runs it (cmake/assets.cmake); the resource lists name its
// outputs (Picture.txt the Japanese set, PictureEn.txt the English one).
// Every picture is 320x240. The screens (0 to 5 and 25) are opaque; the
// match layers (6 to 24) are transparent except where they show something,
// and always over the scoreboard column, whose texts the game draws before
// them.
//
// Places the game relies on are kept here as numbers, the same ones its
// scenes test the mouse against: the title buttons, the name box, the OK
// button, the records lines and buttons, the panel cells.
//
// Each picture is drawn by one function for both languages: every text
// names its Japanese and its English side by side and the box it may fill.
// The painter refuses to write the pictures when a text leaves its box or
// runs over another text, or when the English picture differs from the
// Japanese anywhere outside the boxes of its texts. With --english-texts it
// prints every English text it paints, one a line, for the spelling check.
#include "Canvas.h"
#include "Icon.h"
#include "match/Panel.h"
#include "resource/ClusterFiles.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kW = 320;
constexpr int kH = 240;
// As many as Picture.txt lists: the build counts them.
constexpr int kPictures = HURLBAT_PICTURE_COUNT;

// Right-hand column of the match screen: scoreboard on top, panels below.
constexpr int kColumnLeft = 222;
constexpr int kFieldRight = kColumnLeft - 1;
constexpr int kFieldCentre = 111;

// Panel cells: left and top edges; every cell is 30x30.
constexpr int kCellX[3] = {225, 257, 289};
constexpr int kCellY[3] = {113, 145, 177};

struct Rect_st {
	int x1, y1, x2, y2; // inclusive
};
constexpr Rect_st kTitleStart{145, 155, 175, 170};
constexpr Rect_st kTitleRecords{145, 175, 175, 185};
constexpr Rect_st kNameBox{50, 85, 270, 145};
constexpr Rect_st kNameOk{140, 205, 185, 230};
constexpr Rect_st kRecordsClear{135, 200, 185, 215};
constexpr Rect_st kRecordsBack{135, 215, 185, 230};
constexpr int kRecordLineY[6] = {91, 105, 119, 133, 147, 161};

// The square of the title that the name entry stretches over its lower half.
constexpr int kStretchX = 20;
constexpr int kStretchY = 150;
constexpr int kStretchSize = 30;

// ---------------------------------------------------------------------------
// Words in two languages

enum class Lang { ja, en };

// One text of the pictures: the Japanese and its English.
struct Words_st {
	const char *ja;
	const char *en;
};
constexpr Words_st kNoWords{nullptr, nullptr};

// A text as painted: its words, the pixels its ink covers (outline
// included) and the box it has to stay in.
struct Said_st {
	std::string words;
	Rect_st ink;
	Rect_st box;
};

// A picture being painted in one language, and the texts painted on it.
struct Page_st {
	cairo_t *cr;
	Lang lang;
	std::vector<Said_st> said;

	const char *pick(Words_st w) const { return lang == Lang::en ? w.en : w.ja; }
};

// The pixels a drawing covers: drawn alone on a clear surface three times
// the picture's size, so that ink beyond the picture's edges counts too.
// An empty drawing gives x2 < x1.
Rect_st inkOf(const std::function<void(cairo_t *)> &draw)
{
	cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3 * kW, 3 * kH);
	cairo_t *cr = cairo_create(s);
	cairo_translate(cr, kW, kH);
	draw(cr);
	cairo_destroy(cr);
	cairo_surface_flush(s);
	Rect_st r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
	const unsigned char *data = cairo_image_surface_get_data(s);
	int stride = cairo_image_surface_get_stride(s);
	for (int y = 0; y < 3 * kH; y++) {
		const uint32_t *row = (const uint32_t *)(data + y * stride);
		for (int x = 0; x < 3 * kW; x++) {
			if (row[x] >> 24) {
				r = Rect_st{std::min(r.x1, x - kW), std::min(r.y1, y - kH), std::max(r.x2, x - kW),
					    std::max(r.y2, y - kH)};
			}
		}
	}
	cairo_surface_destroy(s);
	return r;
}

// Paints words with the given drawing and notes where their ink fell.
void note(Page_st &pg, const char *words, Rect_st box, const std::function<void(cairo_t *)> &draw)
{
	draw(pg.cr);
	pg.said.push_back(Said_st{words, inkOf(draw), box});
}

// A line of text in the page's language (see text() in Canvas.h).
//
// text() leaves the current point at the text's top-left corner, and an
// arc drawn next starts its path there: a ball or mitt drawn right after a
// banner gets a few stray pixels on the line from that corner. The English
// text leaves the point where the Japanese one does, so that the two
// pictures differ in their words only.
void say(Page_st &pg, Words_st w, Rect_st box, double px, int x, int y, Rgb_st c, int align = 0, bool bold = false,
	 double outline = 0)
{
	const char *words = pg.pick(w);
	note(pg, words, box, [&](cairo_t *cr) { text(cr, words, px, x, y, c, align, bold, outline); });
	if (pg.lang != Lang::ja) {
		cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
		cairo_t *cr = cairo_create(s);
		text(cr, w.ja, px, x, y, c, align, bold, outline);
		double cx, cy;
		cairo_get_current_point(cr, &cx, &cy);
		cairo_move_to(pg.cr, cx, cy);
		cairo_destroy(cr);
		cairo_surface_destroy(s);
	}
}

// Block-font words (see blockText() in Canvas.h) read the same in both
// languages.
void sayBlock(Page_st &pg, const char *words, Rect_st box, int x, int y, int scale, Rgb_st c)
{
	note(pg, words, box, [&](cairo_t *cr) { blockText(cr, words, x, y, scale, c); });
}

// ---------------------------------------------------------------------------
// Pieces shared by several pictures

void stars(cairo_t *cr, int x1, int y1, int x2, int y2, unsigned seed, int count)
{
	unsigned s = seed;
	for (int i = 0; i < count; i++) {
		s = s * 1103515245u + 12345u;
		int x = x1 + (int)((s >> 8) % (unsigned)(x2 - x1 + 1));
		s = s * 1103515245u + 12345u;
		int y = y1 + (int)((s >> 8) % (unsigned)(y2 - y1 + 1));
		bool bright = ((s >> 4) & 7) == 0;
		fillBox(cr, x, y, x, y, bright ? pal::chalk : mix(pal::night, pal::chalk, 0.55));
	}
}

// A floodlight tower: a mast with a bank of lamps and a soft glow.
void floodlight(cairo_t *cr, int cx, int top, int bottom)
{
	fillDisc(cr, cx + 0.5, top + 6.5, 18, pal::dusk, 0.35);
	fillDisc(cr, cx + 0.5, top + 6.5, 11, pal::dusk, 0.5);
	fillBox(cr, cx, top + 12, cx + 1, bottom, pal::ink);
	fillBox(cr, cx - 8, top, cx + 9, top + 11, pal::ink);
	for (int r = 0; r < 3; r++) {
		for (int k = 0; k < 4; k++) {
			int x = cx - 7 + k * 4;
			int y = top + 1 + r * 4;
			fillBox(cr, x, y, x + 2, y + 2, r == 0 ? pal::chalk : mix(pal::gold, pal::chalk, 0.6));
		}
	}
}

// The stands behind the outfield: tiers of dots for the crowd.
void stands(cairo_t *cr, int x1, int x2, int top, int bottom)
{
	rowGradient(cr, x1, top, x2, bottom, mix(pal::ink, pal::night, 0.6), pal::ink);
	unsigned s = 77;
	for (int y = top + 2; y < bottom - 1; y += 3) {
		for (int x = x1 + ((y / 3) & 1); x <= x2; x += 2) {
			s = s * 1664525u + 1013904223u;
			unsigned k = (s >> 24) % 7;
			if (k < 3) {
				Rgb_st c = k == 0 ? pal::red : (k == 1 ? pal::chalkShade : pal::blue);
				fillBox(cr, x, y, x, y, mix(pal::ink, c, 0.45));
			}
		}
	}
}

const Rgb_st kSkin{226, 178, 138};
const Rgb_st kWood{214, 164, 96};

// The pitcher on the mound, facing us; feet on row y.
void pitcher(cairo_t *cr, int x, int y)
{
	fillBox(cr, x - 3, y - 16, x + 1, y - 15, pal::blueDark);   // cap
	fillBox(cr, x - 2, y - 14, x, y - 12, kSkin);               // face
	fillBox(cr, x - 3, y - 11, x + 2, y - 5, pal::chalk);        // shirt
	fillBox(cr, x - 5, y - 11, x - 4, y - 7, pal::chalkShade);   // arms
	fillBox(cr, x + 3, y - 13, x + 4, y - 9, pal::chalkShade);   // throwing arm, raised
	fillBox(cr, x + 3, y - 15, x + 4, y - 14, pal::blueDark);    // glove hand
	fillBox(cr, x - 3, y - 5, x + 2, y - 5, pal::blueDark);      // belt
	fillBox(cr, x - 3, y - 4, x - 2, y - 1, pal::chalkShade);    // legs
	fillBox(cr, x + 1, y - 4, x + 2, y - 1, pal::chalkShade);
	fillBox(cr, x - 4, y, x - 2, y, pal::ink);                   // shoes
	fillBox(cr, x + 1, y, x + 3, y, pal::ink);
}

// The batter seen from behind, bat up over the shoulder; feet on row y.
void batter(cairo_t *cr, int x, int y)
{
	const double bat[] = {x + 3.0, y - 17.0, x + 5.0, y - 18.0, x + 12.0, y - 29.0, x + 10.0, y - 30.0};
	fillPolygon(cr, bat, 4, kWood);
	fillBox(cr, x - 2, y - 22, x + 1, y - 22, pal::red);         // helmet
	fillBox(cr, x - 3, y - 21, x + 2, y - 18, pal::red);
	fillBox(cr, x + 2, y - 19, x + 3, y - 19, pal::redDark);     // its ear flap
	fillBox(cr, x - 2, y - 17, x + 1, y - 17, kSkin);            // neck
	fillBox(cr, x - 4, y - 16, x + 3, y - 8, pal::chalkShade);   // back of the shirt
	fillBox(cr, x - 1, y - 14, x, y - 10, pal::red);             // number
	fillBox(cr, x + 2, y - 17, x + 4, y - 15, pal::chalk);       // arms on the bat
	fillBox(cr, x - 4, y - 7, x + 3, y - 7, pal::ink);           // belt
	fillBox(cr, x - 4, y - 6, x - 2, y - 1, pal::chalk);         // legs apart
	fillBox(cr, x + 1, y - 6, x + 3, y - 1, pal::chalk);
	fillBox(cr, x - 5, y, x - 2, y, pal::ink);
	fillBox(cr, x + 1, y, x + 4, y, pal::ink);
}

// The field seen from behind home plate, over x 0..right.
void field(cairo_t *cr, int right)
{
	int mid = right / 2;
	rowGradient(cr, 0, 0, right, 30, pal::night, pal::dusk);
	stars(cr, 0, 0, right, 18, 5, 26);
	stands(cr, 0, right, 22, 40);
	floodlight(cr, 14, 4, 40);
	floodlight(cr, right - 15, 4, 40);
	// Outfield wall with its yellow top and the distance marks.
	fillBox(cr, 0, 41, right, 48, pal::boardDark);
	fillBox(cr, 0, 41, right, 41, pal::gold);
	// Mown grass: bands that widen toward the viewer.
	int y = 49;
	int band = 6;
	bool light = false;
	while (y < kH) {
		int y2 = y + band - 1;
		fillBox(cr, 0, y, right, y2 < kH ? y2 : kH - 1, light ? pal::grassLight : pal::grass);
		y = y2 + 1;
		band += 3;
		light = !light;
	}
	// The skinned infield, then the grass inside the base paths.
	const double dirtRing[] = {mid + 0.5, 124, right - 20.0, 176, mid + 0.5, 240, 21, 176};
	fillPolygon(cr, dirtRing, 4, pal::dirt);
	const double infield[] = {mid + 0.5, 140, mid + 54.5, 176, mid + 0.5, 214, mid - 53.5, 176};
	fillPolygon(cr, infield, 4, pal::grass);
	// Foul lines from home through first and third to the wall.
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_set_source_rgb(cr, pal::chalk.r / 255.0, pal::chalk.g / 255.0, pal::chalk.b / 255.0);
	cairo_set_line_width(cr, 1);
	cairo_move_to(cr, mid + 0.5, 222.5);
	cairo_line_to(cr, 0.5, 126.5);
	cairo_move_to(cr, mid + 0.5, 222.5);
	cairo_line_to(cr, right + 0.5, 126.5);
	cairo_stroke(cr);
	cairo_restore(cr);
	// Mound, rubber, the bases and home plate.
	fillDisc(cr, mid + 0.5, 174.5, 10, pal::dirt);
	fillDisc(cr, mid + 0.5, 173.5, 7, pal::dirtDark);
	fillDisc(cr, mid + 0.5, 173, 6, pal::dirt);
	fillBox(cr, mid - 2, 172, mid + 2, 172, pal::chalk);
	auto base = [&](int bx, int by) {
		fillBox(cr, bx - 2, by - 1, bx + 2, by + 1, pal::chalk);
		fillBox(cr, bx - 1, by - 2, bx + 1, by + 2, pal::chalk);
	};
	base(mid + 56, 176);
	base(mid, 137);
	base(mid - 56, 176);
	fillDisc(cr, mid + 0.5, 222.5, 12, pal::dirt);
	frameBox(cr, mid - 12, 214, mid - 5, 229, pal::chalk);
	frameBox(cr, mid + 5, 214, mid + 12, 229, pal::chalk);
	const double plate[] = {mid - 3.0, 219, mid + 4.0, 219, mid + 4.0, 222, mid + 0.5, 225, mid - 3.0, 222};
	fillPolygon(cr, plate, 5, pal::chalk);
	pitcher(cr, mid, 171);
	batter(cr, mid - 9, 228);
}

Rgb_st cellFace(int value)
{
	PanelFace_st f = PanelFace(value);
	return Rgb_st{f.r, f.g, f.b};
}

// One panel cell, exactly over its 30x30 rectangle, with its hit value.
void panelCell(cairo_t *cr, int x, int y, int value)
{
	Rgb_st face = cellFace(value);
	bevelBox(cr, x, y, x + 29, y + 29, face, mix(face, pal::chalk, 0.5), mix(face, pal::ink, 0.55));
	fillBox(cr, x + 1, y + 1, x + 28, y + 28, face);
	fillBox(cr, x + 2, y + 2, x + 27, y + 2, mix(face, pal::chalk, 0.25));
	char digit[2] = {(char)('0' + value), 0};
	Rgb_st ink = value == 3 ? pal::ink : pal::chalk;
	Rgb_st shadow = value == 3 ? mix(face, pal::chalk, 0.5) : mix(face, pal::ink, 0.6);
	blockTextShadow(cr, digit, x + 10, y + 8, 2, ink, shadow);
}

// The scoreboard column: the rows the game writes into, and the panels.
void scoreboardColumn(Page_st &pg)
{
	cairo_t *cr = pg.cr;
	fillBox(cr, kColumnLeft, 0, kW - 1, kH - 1, pal::boardDark);
	fillBox(cr, kColumnLeft, 0, kColumnLeft, kH - 1, pal::ink);
	// Seven rows of 16 pixels. The game writes a text at y 2, 18, 34 ... 98,
	// 13 high, so row k is pixels 16k+1 .. 16k+16 with its text in the
	// middle; the rulings fall on the free lines between the texts.
	fillBox(cr, kColumnLeft + 1, 0, kW - 1, 16, pal::boardDark);
	for (int row = 1; row < 7; row++) {
		int y = row * 16 + 1;
		Rgb_st c = row % 2 ? pal::board : mix(pal::board, pal::boardDark, 0.35);
		fillBox(cr, kColumnLeft + 1, y, kW - 1, y + 15, c);
	}
	fillBox(cr, kColumnLeft + 1, 16, kW - 1, 16, pal::gold);
	fillBox(cr, kColumnLeft + 1, 48, kW - 1, 48, pal::boardLine);
	fillBox(cr, kColumnLeft + 1, 80, kW - 1, 80, pal::boardLine);
	// Dark number slots behind the counts and the two rates.
	for (int row = 1; row <= 4; row++) {
		fillBox(cr, 296, row * 16 + 2, kW - 1, row * 16 + 15, pal::ink, 0.55);
	}
	for (int row = 5; row <= 6; row++) {
		fillBox(cr, 283, row * 16 + 2, kW - 1, row * 16 + 15, pal::ink, 0.55);
	}
	// The panel grid: cells on a dark ground, so the gaps read as lines.
	fillBox(cr, kColumnLeft + 1, 111, kW - 1, 208, pal::ink);
	for (int row = 0; row < 3; row++) {
		for (int col = 0; col < 3; col++) {
			panelCell(cr, kCellX[col], kCellY[row], kPanelValue[row * 3 + col]);
		}
	}
	// The legend below the grid, inside the column's edges.
	say(pg, {"4点ごとに1点", "4 points = 1 run"}, {224, 209, kW - 2, 223}, 11, 271, 212, pal::chalk, 1);
	say(pg, {"数字＝ヒット点", "Number = points"}, {224, 224, kW - 2, kH - 2}, 11, 271, 225, pal::chalkShade, 1);
}

// A band across the field with a large message and a smaller line below.
// The texts keep inside the band's accent lines, between left and right.
void banner(Page_st &pg, int y1, int y2, Rgb_st accent, Words_st title, Words_st sub, Rgb_st titleColour,
	    double titlePx = 28, int left = 2, int right = kFieldRight - 2)
{
	cairo_t *cr = pg.cr;
	fillBox(cr, 0, y1, kFieldRight, y2, pal::ink, 0.8);
	fillBox(cr, 0, y1, kFieldRight, y1 + 1, accent);
	fillBox(cr, 0, y2 - 1, kFieldRight, y2, accent);
	const Rect_st inside{left, y1 + 2, right, y2 - 2};
	bool hasSub = sub.ja != nullptr;
	int titleY = hasSub ? y1 + 6 : (y1 + y2) / 2 - (int)(titlePx * 0.6);
	say(pg, title, inside, titlePx, kFieldCentre, titleY, titleColour, 1, true, 4);
	if (hasSub) {
		say(pg, sub, inside, 12, kFieldCentre, y2 - 19, pal::chalk, 1);
	}
}

// A prompt line near the bottom of the field with an arrow to the panels.
// The texts end before the arrow.
void panelPrompt(Page_st &pg, Words_st line)
{
	cairo_t *cr = pg.cr;
	fillBox(cr, 0, 196, kFieldRight, 235, pal::ink, 0.75);
	fillBox(cr, 0, 196, kFieldRight, 196, pal::gold);
	fillBox(cr, 0, 235, kFieldRight, 235, pal::gold);
	say(pg, line, {2, 197, 190, 216}, 13, 100, 200, pal::chalk, 1);
	say(pg, {"右のパネルをクリック", "Click a panel on the right"}, {2, 217, 190, 234}, 11, 100, 218, pal::gold,
	    1);
	// Arrow pointing right, at the panels.
	for (int i = 0; i < 8; i++) {
		fillBox(cr, 203 + i, 207 + i, 204 + i, 223 - i, pal::gold);
	}
	fillBox(cr, 192, 213, 203, 217, pal::gold);
}

// A small 3x3 sign with one column or one row lit.
void matchSign(cairo_t *cr, int x, int y, bool column)
{
	for (int r = 0; r < 3; r++) {
		for (int c = 0; c < 3; c++) {
			bool lit = column ? c == 1 : r == 1;
			int px = x + c * 9;
			int py = y + r * 9;
			fillBox(cr, px, py, px + 7, py + 7, lit ? pal::gold : pal::boardLine);
		}
	}
}

// A burst of rays around a point, for hits and wins.
void burst(cairo_t *cr, int cx, int cy, int inner, int outer, Rgb_st c, int rays)
{
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
	for (int i = 0; i < rays; i++) {
		double a = 2 * M_PI * i / rays;
		double w = M_PI / rays * 0.55;
		cairo_move_to(cr, cx + inner * std::cos(a - w), cy + inner * std::sin(a - w));
		cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
		cairo_line_to(cr, cx + inner * std::cos(a + w), cy + inner * std::sin(a + w));
		cairo_close_path(cr);
	}
	cairo_fill(cr);
	cairo_restore(cr);
}

// A catcher's mitt seen from the front, holding the ball.
void mitt(cairo_t *cr, int cx, int cy)
{
	Rgb_st leather{150, 84, 40};
	Rgb_st leatherDark{96, 50, 22};
	fillDisc(cr, cx + 0.5, cy + 0.5, 15, pal::ink);
	fillDisc(cr, cx + 0.5, cy + 0.5, 14, leatherDark);
	fillDisc(cr, cx - 0.5, cy - 0.5, 13, leather);
	fillDisc(cr, cx + 0.5, cy + 1.5, 8, leatherDark);
	drawBall(cr, cx, cy, 6);
}

// Small confetti for the win.
void confetti(cairo_t *cr, unsigned seed)
{
	unsigned s = seed;
	const Rgb_st colours[] = {pal::gold, pal::red, pal::blue, pal::chalk};
	for (int i = 0; i < 60; i++) {
		s = s * 1103515245u + 12345u;
		int x = (int)((s >> 8) % (unsigned)(kFieldRight - 4));
		s = s * 1103515245u + 12345u;
		int y = 52 + (int)((s >> 8) % 60u);
		Rgb_st c = colours[(s >> 3) & 3];
		if ((s >> 6) & 1) {
			fillBox(cr, x, y, x + 2, y + 1, c);
		} else {
			fillBox(cr, x, y, x + 1, y + 2, c);
		}
	}
}

// Speed lines of a pitch from the mound toward the plate.
void pitchInFlight(cairo_t *cr)
{
	for (int i = 0; i < 4; i++) {
		int y = 178 + i * 6;
		fillBox(cr, kFieldCentre - 1, y, kFieldCentre + 1, y + 3, pal::chalk, 0.25 + i * 0.15);
	}
	drawBall(cr, kFieldCentre, 206, 5);
	fillBox(cr, kFieldCentre - 14, 203, kFieldCentre - 9, 203, pal::chalk, 0.7);
	fillBox(cr, kFieldCentre + 9, 209, kFieldCentre + 14, 209, pal::chalk, 0.7);
}

// A raised button over exactly its rectangle, its label inside it.
void button(Page_st &pg, Rect_st r, Rgb_st face, Words_st label, double px, Rgb_st labelColour)
{
	cairo_t *cr = pg.cr;
	bevelBox(cr, r.x1, r.y1, r.x2, r.y2, face, mix(face, pal::chalk, 0.55), mix(face, pal::ink, 0.5));
	int h = r.y2 - r.y1 + 1;
	int y = r.y1 + (h - (int)px) / 2 - 1;
	if (h - (int)px < 3) {
		y = r.y1;
	}
	if (label.ja != nullptr) {
		say(pg, label, r, px, (r.x1 + r.x2 + 1) / 2, y, labelColour, 1);
	}
}

// ---------------------------------------------------------------------------
// The pictures

void pic00Curtain(Page_st &pg)
{
	// The fades draw this black at their dark levels; in its own colours it
	// is a deep curtain with soft folds. Its top-left 2x2 pixels are the
	// game's one-pixel swatches, left in the curtain's own colour.
	cairo_t *cr = pg.cr;
	fillBox(cr, 0, 0, kW - 1, kH - 1, pal::ink);
	for (int x = 8; x < kW; x += 16) {
		fillBox(cr, x, 0, x + 3, kH - 1, mix(pal::ink, pal::night, 0.5));
		fillBox(cr, x + 1, 0, x + 2, kH - 1, mix(pal::ink, pal::night, 0.8));
	}
}

void pic01Help(Page_st &pg)
{
	cairo_t *cr = pg.cr;
	rowGradient(cr, 0, 0, kW - 1, kH - 1, pal::board, pal::boardDark);
	frameBox(cr, 4, 4, kW - 5, kH - 5, pal::boardLine);
	note(pg, "HURLBAT", {8, 8, 110, 31},
	     [](cairo_t *c) { blockTextShadow(c, "HURLBAT", 12, 12, 2, pal::gold, pal::ink); });
	say(pg, {"あそびかた", "How to play"}, {112, 6, kW - 6, 31}, 16, kW - 14, 10, pal::chalk, 2, true);
	fillBox(cr, 12, 32, kW - 13, 32, pal::gold);
	// The lines and their bullets fill the card between the heading's rule
	// and the last line; longer words wrap into more lines, and the bullets
	// follow them down.
	const Rect_st column{6, 36, kW - 6, 214};
	const Words_st lines[] = {
	    {"ピッチャーとバッターが、3×3のパネルで読み合います。",
	     "Pitcher and batter try to outguess each other on a grid of nine panels."},
	    {"投げるときはコースを、打つときは相手のコースを読んで、パネルをクリック。",
	     "When pitching, click where to throw; when batting, click where you think the pitch is coming."},
	    {"ぴたり一致でヒット。マスの数字がヒット点で、4点たまるごとに1点入ります。",
	     "If both pick the same panel, it's a hit worth the number on that panel. Four points score a run."},
	    {"打つときだけ、たてかよこが合えばもう一度選べます。",
	     "When batting, if only the row or the column matches, you get one more guess."},
	    {"外れはストライク。3つでチェンジ。9回を戦って、得点の多い方の勝ち。",
	     "A miss is a strike; three strikes change sides. After nine innings, the side with more runs wins."},
	};
	int y = 40;
	for (Words_st line : lines) {
		fillBox(cr, 14, y + 5, 17, y + 8, pal::gold);
		int height = 0;
		const char *words = pg.pick(line);
		note(pg, words, column,
		     [&](cairo_t *c) { height = paragraph(c, words, 12, 24, y, kW - 40, pal::chalk, 1); });
		y += height + 6;
	}
	// The card goes back to the title at a click or a key; Escape quits, as
	// everywhere.
	say(pg, {"Escでいつでも終了", "Click or press a key to go back. Esc quits."}, {6, 216, kW - 6, kH - 6}, 11,
	    kW - 14, kH - 20, pal::chalkShade, 2);
}

void pic02Title(Page_st &pg)
{
	cairo_t *cr = pg.cr;
	// Night sky, floodlights and stands over the top half.
	rowGradient(cr, 0, 0, kW - 1, 104, pal::night, pal::dusk);
	stars(cr, 0, 0, kW - 1, 70, 11, 60);
	stands(cr, 0, kW - 1, 98, 120);
	floodlight(cr, 22, 10, 120);
	floodlight(cr, kW - 23, 10, 120);
	fillBox(cr, 0, 121, kW - 1, 126, pal::grass);
	fillBox(cr, 0, 127, kW - 1, 131, pal::grassLight);
	fillBox(cr, 0, 132, kW - 1, 134, pal::gold);
	// The game's name.
	const char *name = "HURLBAT";
	int w = blockTextWidth(name, 5);
	int x = (kW - w) / 2;
	note(pg, name, {40, 28, kW - 41, 72}, [&](cairo_t *c) {
		blockText(c, name, x + 3, 35, 5, pal::ink);
		blockText(c, name, x, 32, 5, pal::gold);
		// A darker lower half on every letter, like a lit sign.
		cairo_save(c);
		cairo_rectangle(c, 0, 32 + 20, kW, 15);
		cairo_clip(c);
		blockText(c, name, x, 32, 5, mix(pal::gold, pal::goldDark, 0.6));
		cairo_restore(c);
	});
	say(pg, {"９マス読み合い野球", "Nine-panel baseball duel"}, {40, 73, kW - 41, 96}, 14, kW / 2, 76, pal::chalk, 1,
	    true, 3);
	// The scoreboard below: one colour per row, even across its width, so
	// the square at (20, 150) stretches into a clean backdrop. It lies below
	// the board's ink edge and left of the ball, where nothing else is drawn.
	static_assert(kStretchY > 136 && kStretchX + kStretchSize < 122 - 7, "the stretched square must stay bare");
	rowGradient(cr, 0, 135, kW - 1, kH - 1, pal::board, pal::boardDark);
	fillBox(cr, 0, 135, kW - 1, 136, pal::ink);
	drawBall(cr, 122, 162, 6);
	button(pg, kTitleStart, pal::gold, {"開始", "Start"}, 12, pal::ink);
	button(pg, kTitleRecords, pal::chalk, {"記録", "Stats"}, 10, pal::ink);
	// A small panel grid to the right, the game's board in miniature.
	for (int r = 0; r < 3; r++) {
		for (int c = 0; c < 3; c++) {
			int px = 196 + c * 9;
			int py = 156 + r * 9;
			fillBox(cr, px, py, px + 7, py + 7, cellFace(kPanelValue[r * 3 + c]));
		}
	}
	// The English title also tells where the rules are; the Japanese one
	// keeps its line.
	say(pg, {"クリックで選んでください", "Click to choose. Press H for how to play."}, {20, 199, kW - 21, 216}, 11,
	    kW / 2, 204, pal::chalkShade, 1);
	say(pg, {"Esc：終了", "Esc: quit"}, {20, 217, kW - 21, kH - 2}, 10, kW / 2, 220,
	    mix(pal::chalkShade, pal::board, 0.35), 1);
}

void pic03NameEntry(Page_st &pg)
{
	cairo_t *cr = pg.cr;
	rowGradient(cr, 0, 0, kW - 1, 119, pal::night, pal::dusk);
	stars(cr, 0, 0, kW - 1, 40, 23, 30);
	rowGradient(cr, 0, 120, kW - 1, kH - 1, pal::board, pal::boardDark);
	fillBox(cr, 0, 120, kW - 1, 120, pal::gold);
	say(pg, {"きみの名前は？", "What's your name?"}, {8, 10, kW - 9, 45}, 20, kW / 2, 18, pal::gold, 1, true, 3);
	say(pg, {"枠をクリックして入力、Enterで決定", "Click the box to type, Enter to finish"}, {8, 46, kW - 9, 61},
	    11, kW / 2, 48, pal::chalk, 1);
	// The default name, as the game puts it back.
	say(pg, {"Escで取り消すと「あああああ」に戻ります", "Esc resets the name to \"Player\""},
	    {8, 62, kW - 9, 80}, 10, kW / 2, 64, pal::chalkShade, 1);
	// The name box: the name is written at (75, 100) in white, 36 high.
	fillBox(cr, kNameBox.x1, kNameBox.y1, kNameBox.x2, kNameBox.y2, pal::chalk);
	fillBox(cr, kNameBox.x1 + 1, kNameBox.y1 + 1, kNameBox.x2 - 1, kNameBox.y2 - 1, pal::ink);
	fillBox(cr, kNameBox.x1 + 2, kNameBox.y1 + 2, kNameBox.x2 - 2, kNameBox.y2 - 2, mix(pal::ink, pal::board, 0.45));
	// The label keeps above the name.
	sayBlock(pg, "NAME", {kNameBox.x1 + 2, kNameBox.y1 + 2, kNameBox.x2 - 2, 99}, kNameBox.x1 + 5, kNameBox.y1 + 5, 1,
		 pal::gold);
	fillBox(cr, 75, 138, 245, 138, pal::boardLine);
	say(pg, {"全角5文字・半角10文字まで", "Up to 10 letters"}, {8, 148, kW - 9, 172}, 11, kW / 2, 156,
	    pal::chalkShade, 1);
	button(pg, kNameOk, pal::gold, kNoWords, 12, pal::ink);
	sayBlock(pg, "OK", kNameOk, kNameOk.x1 + 12, kNameOk.y1 + 6, 2, pal::ink);
}

void pic04Records(Page_st &pg)
{
	cairo_t *cr = pg.cr;
	rowGradient(cr, 0, 0, kW - 1, kH - 1, pal::night, mix(pal::night, pal::ink, 0.6));
	stars(cr, 0, 0, kW - 1, 60, 31, 34);
	// The English heading is the title button's name; the block line below
	// it says what the numbers are rather than the heading again.
	say(pg, {"通算成績", "Stats"}, {8, 14, kW - 9, 49}, 22, kW / 2, 22, pal::gold, 1, true, 3);
	const char *totals = pg.pick({"RECORDS", "CAREER TOTALS"});
	sayBlock(pg, totals, {8, 50, kW - 9, 62}, (kW - blockTextWidth(totals, 1)) / 2, 52, 1, pal::chalkShade);
	// The board of six lines: labels to the left, the game's numbers at x 160.
	fillBox(cr, 40, 82, 280, 180, pal::ink);
	fillBox(cr, 41, 83, 279, 179, pal::boardDark);
	const Words_st labels[6] = {{"試合数", "Games"}, {"勝ち", "Wins"},         {"負け", "Losses"},
				    {"勝率", "PCT"}, {"通算打率", "AVG"}, {"通算防御率", "ERA"}};
	for (int i = 0; i < 6; i++) {
		int y = kRecordLineY[i] - 1;
		fillBox(cr, 42, y, 278, y + 13, i % 2 ? pal::boardDark : pal::board);
		fillBox(cr, 154, y + 2, 154, y + 11, pal::boardLine);
	}
	// Each label on its own line, left of the ruling before the numbers.
	for (int i = 0; i < 6; i++) {
		say(pg, labels[i], {42, kRecordLineY[i] - 1, 153, kRecordLineY[i] + 13}, 13, 150, kRecordLineY[i],
		    pal::chalk, 2);
	}
	// The two buttons share the row y 215 (a click there clears and then
	// leaves): a gold seam that belongs to both.
	button(pg, Rect_st{kRecordsClear.x1, kRecordsClear.y1, kRecordsClear.x2, kRecordsClear.y2 - 1}, pal::red,
	       {"記録消去", "Clear"}, 11, pal::chalk);
	button(pg, Rect_st{kRecordsBack.x1, kRecordsBack.y1 + 1, kRecordsBack.x2, kRecordsBack.y2}, pal::chalk,
	       {"もどる", "Back"}, 11, pal::ink);
	fillBox(cr, kRecordsClear.x1, kRecordsClear.y2, kRecordsClear.x2, kRecordsClear.y2, pal::gold);
	say(pg, {"消すと元に戻せません", "Cannot be undone"}, {kRecordsClear.x2 + 3, 198, kW - 9, 216}, 10, 245, 204,
	    pal::chalkShade, 1);
}

void pic05Match(Page_st &pg)
{
	field(pg.cr, kFieldRight);
	scoreboardColumn(pg);
}

void pic06Opening(Page_st &pg)
{
	banner(pg, 84, 140, pal::gold, {"プレイボール！", "Play ball!"},
	       {"9回まで、読み合いの勝負", "A nine-inning battle of wits"}, pal::gold);
}

void pic07PlayerPitches(Page_st &pg)
{
	pitchInFlight(pg.cr);
	banner(pg, 60, 92, pal::blue, {"投げた！", "Here's the pitch!"}, kNoWords, pal::chalk, 20);
}

void pic08PlayerBats(Page_st &pg)
{
	pitchInFlight(pg.cr);
	banner(pg, 60, 92, pal::gold, {"来た！ 打て！", "Here it comes! Swing!"}, kNoWords, pal::gold, 20);
}

// The signs stand left and right of the texts.
void secondGuess(Page_st &pg, bool column)
{
	banner(pg, 70, 128, pal::gold, {"おしい！", "So close!"},
	       column ? Words_st{"たての列が合っている", "The column matches"}
		      : Words_st{"よこの行が合っている", "The row matches"},
	       pal::gold, 28, 38, kFieldRight - 36);
	matchSign(pg.cr, 10, 85, column);
	matchSign(pg.cr, kFieldRight - 34, 85, column);
	panelPrompt(pg, {"もう一度だけ選べます", "You get one more guess"});
}

void pic09SecondGuessColumn(Page_st &pg) { secondGuess(pg, true); }
void pic10SecondGuessRow(Page_st &pg) { secondGuess(pg, false); }

void pic11PlayerStruckOut(Page_st &pg)
{
	banner(pg, 84, 140, pal::red, {"三振…", "Struck out"},
	       {"スリーストライク、攻撃終了", "Three strikes, side retired"}, pal::chalk);
}

void pic12CpuStruckOut(Page_st &pg)
{
	burst(pg.cr, kFieldCentre, 112, 30, 70, pal::blue, 16);
	banner(pg, 84, 140, pal::blue, {"三振！", "Strikeout!"}, {"ぽるかんどを打ち取った", "You struck out Porcando"},
	       pal::gold);
}

void pic13PlayerHit(Page_st &pg)
{
	burst(pg.cr, kFieldCentre, 112, 30, 80, pal::gold, 18);
	banner(pg, 84, 140, pal::gold, {"ヒット！", "Hit!"}, {"ナイスバッティング！", "Nice hitting!"}, pal::gold, 30);
	drawBall(pg.cr, 188, 70, 8);
}

void pic14CpuHit(Page_st &pg)
{
	banner(pg, 84, 140, pal::red, {"打たれた…", "Base hit"}, {"ぽるかんどのヒット", "Porcando gets a hit"},
	       pal::chalk);
	drawBall(pg.cr, 40, 70, 7);
}

// The mitt stands right of the texts.
void pic15PlayerStrike(Page_st &pg)
{
	banner(pg, 84, 140, pal::red, {"ストライク", "Strike"}, {"読みが外れた", "You guessed wrong"}, pal::chalk, 26, 2,
	       172);
	mitt(pg.cr, 190, 112);
}

void pic16CpuStrike(Page_st &pg)
{
	banner(pg, 84, 140, pal::blue, {"ストライク！", "Strike!"}, {"ナイスピッチ！", "Nice pitch!"}, pal::gold, 26, 2,
	       172);
	mitt(pg.cr, 190, 112);
}

void pic17PlayerRun(Page_st &pg)
{
	burst(pg.cr, kFieldCentre, 112, 34, 90, pal::gold, 20);
	banner(pg, 80, 144, pal::gold, {"ホームイン！", "Safe at home!"}, {"1点追加！", "You score a run!"}, pal::gold,
	       30);
}

void pic18CpuRun(Page_st &pg)
{
	banner(pg, 80, 144, pal::red, {"失点…", "Run allowed"}, {"ぽるかんどに1点入った", "Porcando scores a run"},
	       pal::chalk, 30);
}

void pic19SideChange(Page_st &pg)
{
	banner(pg, 84, 140, pal::chalk, {"チェンジ", "Time to switch"}, {"攻守交代", "Now the other side bats"},
	       pal::chalk, 30);
}

void pic20WaitPanel(Page_st &pg) { panelPrompt(pg, {"コースを選んでください", "Where will the ball go?"}); }

void pic21Win(Page_st &pg)
{
	burst(pg.cr, kFieldCentre, 110, 36, 110, pal::gold, 24);
	confetti(pg.cr, 3);
	banner(pg, 76, 148, pal::gold, {"勝利！", "You win!"},
	       {"おめでとう！ ナイスゲーム", "Congratulations! Great game!"}, pal::gold, 34);
}

void pic22Loss(Page_st &pg)
{
	banner(pg, 76, 148, pal::red, {"敗戦…", "Tough loss"}, {"次こそ勝とう", "Get them next time"}, pal::chalk, 34);
}

void pic23Draw(Page_st &pg)
{
	banner(pg, 76, 148, pal::chalk, {"引き分け", "Tie game"}, {"いい勝負でした", "What a close game"}, pal::chalk,
	       30);
}

void pic24Closing(Page_st &pg)
{
	banner(pg, 84, 140, pal::gold, {"ゲームセット", "Final"}, {"試合終了", "That's the ball game"}, pal::chalk,
	       26);
}

void pic25LastScreen(Page_st &pg)
{
	cairo_t *cr = pg.cr;
	rowGradient(cr, 0, 0, kW - 1, 150, pal::night, pal::dusk);
	stars(cr, 0, 0, kW - 1, 100, 41, 60);
	stands(cr, 0, kW - 1, 128, 150);
	floodlight(cr, 30, 30, 150);
	floodlight(cr, kW - 31, 30, 150);
	rowGradient(cr, 0, 151, kW - 1, kH - 1, pal::board, pal::boardDark);
	fillBox(cr, 0, 151, kW - 1, 152, pal::gold);
	// The texts stand between the two floodlight masts.
	say(pg, {"おつかれさまでした", "Thanks for playing"}, {34, 54, kW - 35, 95}, 24, kW / 2, 62, pal::gold, 1, true, 4);
	say(pg, {"記録は終了時に保存されます", "Your stats are saved when you quit"}, {34, 96, kW - 35, 116}, 11, kW / 2,
	    98, pal::chalk, 1, false, 3);
	drawBall(cr, kW / 2, 180, 9);
	say(pg, {"クリックでタイトルへ", "Click to return to the title"}, {8, 196, kW - 9, 224}, 13, kW / 2, 204,
	    pal::chalk, 1, true);
}

using PaintFn = void (*)(Page_st &);

struct PictureInfo_st {
	PaintFn paint;
	bool layer; // transparent around what it shows
	const char *name;
};

const PictureInfo_st kPictureTable[] = {
    {pic00Curtain, false, "curtain"},         {pic01Help, false, "how to play"},
    {pic02Title, false, "title"},             {pic03NameEntry, false, "name entry"},
    {pic04Records, false, "records"},         {pic05Match, false, "match"},
    {pic06Opening, true, "opening"},          {pic07PlayerPitches, true, "pitch: player pitches"},
    {pic08PlayerBats, true, "pitch: player bats"}, {pic09SecondGuessColumn, true, "2nd guess: column"},
    {pic10SecondGuessRow, true, "2nd guess: row"}, {pic11PlayerStruckOut, true, "strikeout: player"},
    {pic12CpuStruckOut, true, "strikeout: cpu"}, {pic13PlayerHit, true, "hit: player"},
    {pic14CpuHit, true, "hit: cpu"},          {pic15PlayerStrike, true, "strike: player bats"},
    {pic16CpuStrike, true, "strike: cpu bats"}, {pic17PlayerRun, true, "run: player"},
    {pic18CpuRun, true, "run: cpu"},          {pic19SideChange, true, "side change"},
    {pic20WaitPanel, true, "wait for panel"}, {pic21Win, true, "win"},
    {pic22Loss, true, "loss"},                {pic23Draw, true, "draw"},
    {pic24Closing, true, "closing"},          {pic25LastScreen, false, "last screen"},
};
static_assert(std::size(kPictureTable) == kPictures,
              "one row a picture of Picture.txt: the painter draws exactly the pictures the list names");

// One picture in one language, with the texts painted on it.
struct Painted_st {
	cairo_surface_t *surface = nullptr;
	std::vector<Said_st> said;
};

Painted_st paintPicture(int n, Lang lang)
{
	const PictureInfo_st &info = kPictureTable[n];
	cairo_surface_t *s = cairo_image_surface_create(info.layer ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, kW, kH);
	Page_st pg{cairo_create(s), lang, {}};
	info.paint(pg);
	if (info.layer) {
		// Whatever a layer draws, the scoreboard column stays clear.
		cairo_set_operator(pg.cr, CAIRO_OPERATOR_CLEAR);
		cairo_rectangle(pg.cr, kColumnLeft, 0, kW - kColumnLeft, kH);
		cairo_fill(pg.cr);
	}
	cairo_destroy(pg.cr);
	cairo_surface_flush(s);
	return Painted_st{s, std::move(pg.said)};
}

// ---------------------------------------------------------------------------
// Checks of the texts, before anything is written

bool inside(Rect_st a, Rect_st box) { return a.x1 >= box.x1 && a.y1 >= box.y1 && a.x2 <= box.x2 && a.y2 <= box.y2; }

bool overlap(Rect_st a, Rect_st b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

std::string describe(Rect_st r)
{
	return "x " + std::to_string(r.x1) + ".." + std::to_string(r.x2) + ", y " + std::to_string(r.y1) + ".." +
	       std::to_string(r.y2);
}

// Every text of a picture keeps inside its box and off the other texts;
// the game's scoreboard column belongs to the game on every layer. Prints
// each fault and returns whether there was none.
bool textsFit(int n, const char *language, const std::vector<Said_st> &said)
{
	bool fit = true;
	auto fault = [&](const std::string &what) {
		std::fprintf(stderr, "painter: picture %02d (%s): %s\n", n, language, what.c_str());
		fit = false;
	};
	for (size_t i = 0; i < said.size(); i++) {
		const Said_st &t = said[i];
		if (t.ink.x2 < t.ink.x1) {
			fault("\"" + t.words + "\" leaves no ink");
		} else if (!inside(t.ink, t.box)) {
			fault("\"" + t.words + "\" covers " + describe(t.ink) + ", outside its box " + describe(t.box));
		} else if (kPictureTable[n].layer && t.ink.x2 >= kColumnLeft) {
			fault("\"" + t.words + "\" reaches the scoreboard column");
		}
		for (size_t k = 0; k < i; k++) {
			if (overlap(t.ink, said[k].ink)) {
				fault("\"" + t.words + "\" runs over \"" + said[k].words + "\"");
			}
		}
	}
	return fit;
}

// The English picture is the Japanese one with other words: the same texts
// in the same boxes, and not one pixel different outside those boxes.
bool sameLayout(int n, const Painted_st &ja, const Painted_st &en)
{
	bool same = ja.said.size() == en.said.size();
	for (size_t i = 0; same && i < ja.said.size(); i++) {
		const Rect_st a = ja.said[i].box, b = en.said[i].box;
		same = a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
	}
	if (!same) {
		std::fprintf(stderr, "painter: picture %02d places other texts in English than in Japanese\n", n);
		return false;
	}
	const unsigned char *a = cairo_image_surface_get_data(ja.surface);
	const unsigned char *b = cairo_image_surface_get_data(en.surface);
	int stride = cairo_image_surface_get_stride(ja.surface);
	for (int y = 0; y < kH; y++) {
		for (int x = 0; x < kW; x++) {
			if (std::memcmp(a + y * stride + 4 * x, b + y * stride + 4 * x, 4) == 0) {
				continue;
			}
			bool inBox = false;
			for (const Said_st &t : en.said) {
				inBox = inBox || inside(Rect_st{x, y, x, y}, t.box);
			}
			if (!inBox) {
				std::fprintf(stderr,
					     "painter: picture %02d differs in English at (%d, %d), outside every text's box\n", n,
					     x, y);
				return false;
			}
		}
	}
	return true;
}

// ---------------------------------------------------------------------------
// The review sheet

// Sample scoreboard texts, as the game draws them, for the review sheet.
void mockScoreboard(cairo_t *cr, Lang lang)
{
	const Rgb_st white{255, 255, 255};
	auto at = [&](Words_st w, int x, int y) { text(cr, lang == Lang::en ? w.en : w.ja, 13, x, y, white); };
	at({"3回表", "Top 3"}, 255, 2);
	at({"あああああ", "Player"}, 228, 18);
	at({"ぽるかんど", "Porcando"}, 228, 34);
	at({"ヒット", "Points"}, 228, 50);
	at({"ストライク", "Strikes"}, 228, 66);
	at({"打率", "AVG"}, 228, 82);
	at({"防御率", "ERA"}, 228, 98);
	at({"２", "2"}, 307, 18);
	at({"１０", "10"}, 298, 34);
	at({"３", "3"}, 307, 50);
	at({"１", "1"}, 307, 66);
	at({".３３３", ".333"}, 285, 82);
	at({"４.５０", "4.50"}, 285, 98);
}

// The Japanese set above the English one, each picture in the same place
// of its grid; a picture without words appears in both as the one file.
void writeContactSheet(cairo_surface_t *const *ja, cairo_surface_t *const *en, const bool *worded,
		       const std::string &path)
{
	constexpr int cols = 6;
	constexpr int rows = 5;
	constexpr int gap = 8;
	constexpr int label = 18;
	constexpr int header = 64;
	constexpr int section = 30;
	constexpr int grid = section + rows * (kH + label + gap);
	int width = cols * (kW + gap) + gap;
	int height = header + 2 * grid + gap;
	cairo_surface_t *sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
	cairo_t *cr = cairo_create(sheet);
	fillBox(cr, 0, 0, width - 1, height - 1, Rgb_st{40, 42, 48});
	text(cr, "HURLBAT pictures 00-25: a night game under floodlights", 20, gap, 8, pal::chalk, 0, true);
	text(cr,
	     "Style: flat pixel-aligned shapes, no smoothing except large text (IPA P Gothic); palette of night "
	     "blue, scoreboard green, chalk white, gold for the player's gains, red for the opponent's. Layers 06-24 "
	     "are shown over picture 05 with sample scoreboard texts; their right column is always clear.",
	     11, gap, 36, Rgb_st{200, 200, 200});
	const Rgb_st swatches[] = {pal::ink,   pal::night, pal::dusk,  pal::board, pal::boardDark, pal::grass,
				   pal::dirt,  pal::chalk, pal::gold,  pal::red,   pal::blue};
	for (int i = 0; i < (int)(sizeof swatches / sizeof swatches[0]); i++) {
		int x = width - gap - (11 - i) * 22;
		fillBox(cr, x, 8, x + 19, 27, swatches[i]);
	}
	for (Lang lang : {Lang::ja, Lang::en}) {
		bool english = lang == Lang::en;
		cairo_surface_t *const *pics = english ? en : ja;
		int top = header + (english ? grid : 0);
		fillBox(cr, gap, top + 4, width - gap - 1, top + 4, pal::gold);
		text(cr,
		     english ? "English set (en/picNN.png, packed from PictureEn.txt; pictures without words are shared)"
			     : "Japanese set (picNN.png, packed from Picture.txt)",
		     15, gap, top + 8, pal::gold, 0, true);
		for (int n = 0; n < kPictures; n++) {
			int x = gap + (n % cols) * (kW + gap);
			int y = top + section + (n / cols) * (kH + label + gap);
			char caption[96];
			std::snprintf(caption, sizeof caption, "%02d  %s%s", n, kPictureTable[n].name,
				      english && !worded[n] ? "  (shared)" : "");
			text(cr, caption, 13, x, y, pal::chalk, 0, true);
			cairo_save(cr);
			cairo_translate(cr, x, y + label);
			if (kPictureTable[n].layer) {
				cairo_set_source_surface(cr, pics[5], 0, 0);
				cairo_paint(cr);
				mockScoreboard(cr, lang);
			}
			cairo_set_source_surface(cr, pics[n], 0, 0);
			cairo_paint(cr);
			if (n == 5) {
				mockScoreboard(cr, lang);
			}
			cairo_restore(cr);
		}
	}
	cairo_destroy(cr);
	if (cairo_surface_write_to_png(sheet, path.c_str()) != CAIRO_STATUS_SUCCESS) {
		std::fprintf(stderr, "painter: cannot write %s\n", path.c_str());
		std::exit(1);
	}
	cairo_surface_destroy(sheet);
}

void writePng(cairo_surface_t *s, const std::string &path)
{
	if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
		std::fprintf(stderr, "painter: cannot write %s\n", path.c_str());
		std::exit(1);
	}
}

std::string pictureName(int n)
{
	char name[32];
	std::snprintf(name, sizeof name, "pic%02d.png", n);
	return name;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc == 2 && std::strcmp(argv[1], "--english-texts") == 0) {
		// Each English text once, in the order the pictures show them.
		std::set<std::string> seen;
		for (int n = 0; n < kPictures; n++) {
			Painted_st en = paintPicture(n, Lang::en);
			for (const Said_st &t : en.said) {
				if (seen.insert(t.words).second) {
					std::printf("%s\n", t.words.c_str());
				}
			}
			cairo_surface_destroy(en.surface);
		}
		return 0;
	}
	if (argc != 2 || argv[1][0] == '-') {
		std::fprintf(stderr, "usage: painter OUTPUT_FOLDER\n       painter --english-texts\n");
		return 2;
	}
	std::string out = argv[1];
	Painted_st ja[kPictures], en[kPictures];
	bool worded[kPictures];
	bool good = true;
	for (int n = 0; n < kPictures; n++) {
		ja[n] = paintPicture(n, Lang::ja);
		en[n] = paintPicture(n, Lang::en);
		worded[n] = !en[n].said.empty();
		good = textsFit(n, "Japanese", ja[n].said) && good;
		good = textsFit(n, "English", en[n].said) && good;
		good = sameLayout(n, ja[n], en[n]) && good;
	}
	if (!good) {
		return 1;
	}
	// The English folder holds a file for every picture with words and for
	// no other, so that a picture that has lost its words leaves no file
	// behind for the English list to find.
	std::filesystem::create_directories(out + "/en");
	cairo_surface_t *jaPics[kPictures], *enPics[kPictures];
	for (int n = 0; n < kPictures; n++) {
		writePng(ja[n].surface, out + "/" + pictureName(n));
		std::string enPath = out + "/en/" + pictureName(n);
		if (worded[n]) {
			writePng(en[n].surface, enPath);
		} else {
			std::filesystem::remove(enPath);
		}
		jaPics[n] = ja[n].surface;
		enPics[n] = worded[n] ? en[n].surface : ja[n].surface;
	}
	writeContactSheet(jaPics, enPics, worded, out + "/contact-sheet.png");
	for (int n = 0; n < kPictures; n++) {
		cairo_surface_destroy(ja[n].surface);
		cairo_surface_destroy(en[n].surface);
	}
	for (const auto &sizes : {std::vector<int>(std::begin(kIconSizes), std::end(kIconSizes)),
	                          std::vector<int>(std::begin(kWebIconSizes), std::end(kWebIconSizes))}) {
		for (int size : sizes) {
			cairo_surface_t *icon = paintIcon(size);
			writePng(icon, out + "/icon-" + std::to_string(size) + ".png");
			cairo_surface_destroy(icon);
		}
	}
	return 0;
}
