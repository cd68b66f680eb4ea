// The game's icon, in the art of its pictures: the 3x3 panel of the match
// screen on the scoreboard's green, with the ball landing on the centre
// cell. Drawn afresh for every size on whole pixels, so the small sizes stay
// sharp instead of being shrunk from the large one. The painter writes
// icon-SIZE.png for the desktop (hicolor theme) and the kit takes the
// largest as its window icon.
#include "Icon.h"

#include "Canvas.h"
#include "match/Panel.h"

#include <algorithm>
#include <cmath>

namespace {

Rgb_st face(int value)
{
	PanelFace_st f = PanelFace(value);
	return Rgb_st{f.r, f.g, f.b};
}

// A ball of any size: outline, chalk, shade on the lower right, two seams
// whose width grows with the ball.
void ball(cairo_t *cr, double cx, double cy, double r)
{
	double edge = std::max(1.0, std::round(r / 8));
	fillDisc(cr, cx, cy, r + edge, pal::ink);
	fillDisc(cr, cx, cy, r, pal::chalk);
	cairo_save(cr);
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
	cairo_clip(cr);
	fillDisc(cr, cx - r * 0.25, cy - r * 0.25, r * 1.02, pal::chalkShade);
	fillDisc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.95, pal::chalk);
	if (r >= 7) {
		cairo_set_source_rgb(cr, pal::stitch.r / 255.0, pal::stitch.g / 255.0, pal::stitch.b / 255.0);
		cairo_set_line_width(cr, std::max(1.0, r / 7));
		cairo_arc(cr, cx - r * 1.25, cy, r * 0.85, -0.9, 0.9);
		cairo_stroke(cr);
		cairo_arc(cr, cx + r * 1.25, cy, r * 0.85, M_PI - 0.9, M_PI + 0.9);
		cairo_stroke(cr);
	}
	cairo_restore(cr);
}

} // namespace

cairo_surface_t *paintIcon(int size)
{
	cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
	cairo_t *cr = cairo_create(s);
	// The board: a square with cut corners, an ink edge and a gold rule on top.
	int m = size / 16;
	int lo = m, hi = size - 1 - m;
	int cut = std::max(1, size / 16);
	fillBox(cr, lo + cut, lo, hi - cut, hi, pal::ink);
	fillBox(cr, lo, lo + cut, hi, hi - cut, pal::ink);
	int edge = std::max(1, size / 32);
	rowGradient(cr, lo + edge, lo + edge, hi - edge, hi - edge, pal::board, pal::boardDark);
	if (size >= 32) {
		fillBox(cr, lo + edge, lo + edge, hi - edge, lo + edge + size / 32 - 1, pal::gold);
	}
	// The panel: three cells a side with a gap between them, centred.
	int pad = std::max(2, size / 8);
	int gap = std::max(1, size / 32);
	int area = hi - lo + 1 - 2 * pad;
	int cell = (area - 2 * gap) / 3;
	int x0 = lo + (hi - lo + 1 - (3 * cell + 2 * gap)) / 2;
	for (int r = 0; r < 3; r++) {
		for (int c = 0; c < 3; c++) {
			int x = x0 + c * (cell + gap);
			int y = x0 + r * (cell + gap);
			Rgb_st f = face(kPanelValue[r * 3 + c]);
			if (cell >= 8) {
				bevelBox(cr, x, y, x + cell - 1, y + cell - 1, f, mix(f, pal::chalk, 0.5), mix(f, pal::ink, 0.55));
			} else {
				fillBox(cr, x, y, x + cell - 1, y + cell - 1, f);
			}
		}
	}
	// The ball on the centre cell (worth four), its red showing round it.
	double centre = x0 + 1.5 * cell + gap;
	ball(cr, centre, centre, std::max(2.0, std::round(cell * 0.5)));
	cairo_destroy(cr);
	cairo_surface_flush(s);
	return s;
}
