// Drawing helpers of the picture painter (see Canvas.h). Shapes and small
// text are drawn without smoothing on whole pixels; only the large titles
// are smoothed.
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Converts the 0..255 channels to cairo's 0..1 range; every helper here sets its colour through
// this, so a picture's colours come only from Rgb_st values.
static void setColour(cairo_t *cr, Rgb_st c, double alpha)
{
	cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void fillBox(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st c, double alpha)
{
	// Reversed corners draw nothing, which frameBox relies on: for a box one row high its side
	// calls get y1 + 1 > y2 - 1 and are skipped.
	if (x2 < x1 || y2 < y1) {
		return;
	}
	// The save and restore keep the antialias and source changes from reaching the caller's later
	// drawing.
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	setColour(cr, c, alpha);
	// Corners are inclusive, so the size adds one: the box (3, 5)-(3, 5) is the single pixel at x
	// 3, y 5.
	cairo_rectangle(cr, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
	cairo_fill(cr);
	cairo_restore(cr);
}

void frameBox(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st c, double alpha)
{
	// The top and bottom rows take the corners, and the sides stop one pixel short of them, so no
	// pixel is painted twice; with alpha below 1 a doubled corner would come out darker.
	fillBox(cr, x1, y1, x2, y1, c, alpha);
	fillBox(cr, x1, y2, x2, y2, c, alpha);
	fillBox(cr, x1, y1 + 1, x1, y2 - 1, c, alpha);
	fillBox(cr, x2, y1 + 1, x2, y2 - 1, c, alpha);
}

void bevelBox(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st face, Rgb_st light, Rgb_st dark)
{
	// The face goes first and the edges over it. The light edges stop before x2 and y2 and the
	// dark ones start after x1 and y1, so the top-right and bottom-left corner pixels keep the
	// face colour.
	fillBox(cr, x1, y1, x2, y2, face);
	fillBox(cr, x1, y1, x2 - 1, y1, light);
	fillBox(cr, x1, y1, x1, y2 - 1, light);
	fillBox(cr, x1 + 1, y2, x2, y2, dark);
	fillBox(cr, x2, y1 + 1, x2, y2, dark);
}

Rgb_st mix(Rgb_st a, Rgb_st b, double t)
{
	// Each channel is interpolated and rounded: mix(ink, chalk, 0.5) gives {128, 128, 127}.
	return Rgb_st{(int)std::lround(a.r + (b.r - a.r) * t), (int)std::lround(a.g + (b.g - a.g) * t),
		      (int)std::lround(a.b + (b.b - a.b) * t)};
}

void rowGradient(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st top, Rgb_st bottom)
{
	for (int y = y1; y <= y2; y++) {
		// t runs from 0 on the top row to 1 on the bottom row, so rows 0..30 give row 15 the exact
		// midpoint. A gradient one row high takes the top colour, which also avoids dividing by
		// zero.
		double t = y2 == y1 ? 0.0 : (double)(y - y1) / (y2 - y1);
		fillBox(cr, x1, y, x2, y, mix(top, bottom, t));
	}
}

void fillDisc(cairo_t *cr, double cx, double cy, double radius, Rgb_st c, double alpha)
{
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	setColour(cr, c, alpha);
	cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
	cairo_fill(cr);
	cairo_restore(cr);
}

void fillPolygon(cairo_t *cr, const double *xy, int points, Rgb_st c, double alpha)
{
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	setColour(cr, c, alpha);
	// xy holds the points as x, y pairs, so it needs 2 * points values and points >= 1. The path
	// is closed back to the first point.
	cairo_move_to(cr, xy[0], xy[1]);
	for (int i = 1; i < points; i++) {
		cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
	}
	cairo_close_path(cr);
	cairo_fill(cr);
	cairo_restore(cr);
}

// 5x7 cells, one string of 35 marks per character, row by row.
struct Glyph_st {
	char ch;
	// Holds 35 marks, row r and column k at index r * 5 + k. Only '#' is inked; any other mark is
	// left blank.
	const char *rows;
};

static const Glyph_st kGlyphs[] = {
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...#####.#...##...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....####.#....#....#....#####"}, {'F', "######....####.#....#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'K', "#...##..#.#.#..##...#.#..#..#.#...#"},
    {'L', "#....#....#....#....#....#....#####"}, {'M', "#...###.###.#.##.#.##...##...##...#"},
    {'N', "#...###..##.#.##..###...##...##...#"}, {'O', ".###.#...##...##...##...##...#.###."},
    {'P', "####.#...##...#####.#....#....#...."}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'Y', "#...##...#.#.#...#....#....#....#.."},
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "#####...#...#.....#.....##...#.###."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
    {'!', "..#....#....#....#....#.........#.."}, {'-', "...............###................."},
};

static const char *glyphRows(char ch)
{
	for (const Glyph_st &g : kGlyphs) {
		if (g.ch == ch) {
			return g.rows;
		}
	}
	// A space is missing from the table and yields null, which blockText skips while still keeping
	// its slot. Any other missing character ends the painter with exit code 1.
	if (ch != ' ') {
		std::fprintf(stderr, "painter: the block font has no '%c'\n", ch);
		std::exit(1);
	}
	return nullptr;
}

int blockTextWidth(const char *s, int scale)
{
	int n = (int)std::strlen(s);
	// Each character takes 5 columns plus one gap, and the trailing gap is not counted: "HURLBAT"
	// at scale 5 is (7 * 6 - 1) * 5 = 205 pixels.
	return n == 0 ? 0 : (n * 6 - 1) * scale;
}

void blockText(cairo_t *cr, const char *s, int x, int y, int scale, Rgb_st c)
{
	for (int i = 0; s[i]; i++) {
		const char *rows = glyphRows(s[i]);
		if (rows == nullptr) {
			continue;
		}
		for (int r = 0; r < 7; r++) {
			for (int k = 0; k < 5; k++) {
				if (rows[r * 5 + k] == '#') {
					// The position comes from the character index i, so a skipped space still
					// moves the next letter on by 6 cells. Each mark is a scale by scale square.
					int px = x + (i * 6 + k) * scale;
					int py = y + r * scale;
					fillBox(cr, px, py, px + scale - 1, py + scale - 1, c);
				}
			}
		}
	}
}

void blockTextShadow(cairo_t *cr, const char *s, int x, int y, int scale, Rgb_st c, Rgb_st shadow)
{
	// The shadow is drawn first, one scaled cell down-right, so the text covers it wherever the
	// two overlap.
	blockText(cr, s, x + scale, y + scale, scale, shadow);
	blockText(cr, s, x, y, scale, c);
}

static PangoLayout *gothicLayout(cairo_t *cr, const char *utf8, double px, bool bold)
{
	PangoLayout *layout = pango_cairo_create_layout(cr);
	PangoFontDescription *font = pango_font_description_from_string("IPAPGothic");
	pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
	if (bold) {
		pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
	}
	pango_layout_set_font_description(layout, font);
	// The layout keeps its own copy of the description, so it can be freed here. Callers unref the
	// layout when done.
	pango_font_description_free(font);
	cairo_font_options_t *options = cairo_font_options_create();
	// Small text is drawn in whole pixels, like the rest of the art: sharper
	// at its size and when zoomed. Large titles keep smooth edges.
	cairo_font_options_set_antialias(options, px <= 13 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
	cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
	pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
	cairo_font_options_destroy(options);
	// Needed after changing the context's font options; without it the layout would not pick up
	// the antialias and hinting set above.
	pango_layout_context_changed(layout);
	pango_layout_set_text(layout, utf8, -1);
	return layout;
}

int paragraph(cairo_t *cr, const char *utf8, double px, int x, int y, int width, Rgb_st c, int spacing)
{
	PangoLayout *layout = gothicLayout(cr, utf8, px, false);
	// The width is in Pango units, PANGO_SCALE per pixel, and lines break at word boundaries.
	pango_layout_set_width(layout, width * PANGO_SCALE);
	pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
	pango_layout_set_spacing(layout, spacing * PANGO_SCALE);
	PangoRectangle ink, logical;
	pango_layout_get_pixel_extents(layout, &ink, &logical);
	cairo_save(cr);
	cairo_move_to(cr, x, y);
	setColour(cr, c, 1.0);
	pango_cairo_show_layout(cr, layout);
	cairo_restore(cr);
	g_object_unref(layout);
	// Returns the logical height, which includes line spacing, so pic01Help can stack bullets one
	// paragraph below another.
	return logical.height;
}

int text(cairo_t *cr, const char *utf8, double px, int x, int y, Rgb_st c, int align, bool bold, double outline,
	 Rgb_st outlineColour)
{
	PangoLayout *layout = gothicLayout(cr, utf8, px, bold);
	PangoRectangle ink, logical;
	pango_layout_get_pixel_extents(layout, &ink, &logical);
	int left = x;
	// Left is placed from the logical width: with x 160 and a width of 40, centring gives 140 and
	// right alignment gives 120. Any other align value leaves x as the left edge.
	if (align == 1) {
		left = x - logical.width / 2;
	} else if (align == 2) {
		left = x - logical.width;
	}
	cairo_save(cr);
	cairo_move_to(cr, left, y);
	if (outline > 0) {
		// The outline is stroked first and the fill painted over it, so only the outer half of the
		// stroke width shows. Stroking clears the path and the current point, hence the move_to
		// that follows.
		pango_cairo_layout_path(cr, layout);
		setColour(cr, outlineColour, 1.0);
		cairo_set_line_width(cr, outline);
		cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
		cairo_stroke(cr);
		cairo_move_to(cr, left, y);
	}
	setColour(cr, c, 1.0);
	pango_cairo_show_layout(cr, layout);
	cairo_restore(cr);
	g_object_unref(layout);
	return logical.width;
}

void drawBall(cairo_t *cr, int cx, int cy, int r)
{
	// The ink disc, one pixel wider than the chalk one, forms the outline. The +0.5 centres the
	// discs on a pixel.
	fillDisc(cr, cx + 0.5, cy + 0.5, r + 1, pal::ink);
	fillDisc(cr, cx + 0.5, cy + 0.5, r, pal::chalk);
	// Shade on the lower right, then the two seams.
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_arc(cr, cx + 0.5, cy + 0.5, r, 0, 2 * M_PI);
	// Clipping to the ball keeps the shade discs and the seams inside it.
	cairo_clip(cr);
	fillDisc(cr, cx - r * 0.25 + 0.5, cy - r * 0.25 + 0.5, r * 1.02, pal::chalkShade);
	// The chalk disc lies further up-left than the shade disc, leaving only a crescent of shade on
	// the lower right.
	fillDisc(cr, cx - r * 0.35 + 0.5, cy - r * 0.35 + 0.5, r * 0.95, pal::chalk);
	cairo_set_source_rgb(cr, pal::stitch.r / 255.0, pal::stitch.g / 255.0, pal::stitch.b / 255.0);
	double w = r >= 6 ? 1.6 : 1.0;
	cairo_set_line_width(cr, w);
	// Each seam is an arc of a circle centred 1.25 r outside the ball, with radius 0.85 r and a
	// span of ±0.9 rad, so it bows toward the middle. The seams are 1.6 wide from r 6 up and 1.0
	// below.
	cairo_arc(cr, cx - r * 1.25 + 0.5, cy + 0.5, r * 0.85, -0.9, 0.9);
	cairo_stroke(cr);
	cairo_arc(cr, cx + r * 1.25 + 0.5, cy + 0.5, r * 0.85, M_PI - 0.9, M_PI + 0.9);
	cairo_stroke(cr);
	cairo_restore(cr);
}
