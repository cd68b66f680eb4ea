// Drawing helpers of the picture painter: the palette, pixel-exact boxes,
// row gradients, a small block font for the logo and the panel numbers, and
// Japanese text through Pango. Painter.cpp composes the game's pictures from
// these; nothing of the game itself includes this header.
#pragma once

#include <cairo.h>

struct Rgb_st {
	int r, g, b;
};

// One palette for every picture: a night game under floodlights. The
// scoreboard green and the chalk white carry the screens; gold marks what
// the player gains, red what the opponent gains.
namespace pal {
constexpr Rgb_st ink{12, 16, 28};        // outlines, shadows, the curtain
constexpr Rgb_st night{22, 30, 62};      // sky at the top of the screen
constexpr Rgb_st dusk{52, 58, 110};      // sky at the horizon
constexpr Rgb_st board{22, 58, 42};      // the scoreboard
constexpr Rgb_st boardDark{12, 36, 26};  // its shaded rows and frames
constexpr Rgb_st boardLine{58, 104, 80}; // rulings on the board
constexpr Rgb_st grass{52, 128, 58};
constexpr Rgb_st grassLight{66, 146, 68};
constexpr Rgb_st dirt{176, 118, 70};
constexpr Rgb_st dirtDark{146, 94, 54};
constexpr Rgb_st chalk{244, 240, 226};
constexpr Rgb_st chalkShade{190, 184, 168};
constexpr Rgb_st gold{242, 194, 48};
constexpr Rgb_st goldDark{170, 120, 20};
constexpr Rgb_st red{216, 69, 59};
constexpr Rgb_st redDark{138, 36, 32};
constexpr Rgb_st blue{70, 130, 220};
constexpr Rgb_st blueDark{36, 70, 140};
constexpr Rgb_st stitch{206, 52, 48};
} // namespace pal

// Pixel boxes: corners inclusive, drawn without smoothing so that every
// edge falls on a pixel and stays sharp when the window is zoomed.
void fillBox(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st c, double alpha = 1.0);
void frameBox(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st c, double alpha = 1.0);
// A raised face: fill, light top-left edge, dark bottom-right edge.
void bevelBox(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st face, Rgb_st light, Rgb_st dark);
// One solid colour per row, from top to bottom (no dithering).
void rowGradient(cairo_t *cr, int x1, int y1, int x2, int y2, Rgb_st top, Rgb_st bottom);
Rgb_st mix(Rgb_st a, Rgb_st b, double t);
// A disc of whole pixels (centre and radius in pixels).
void fillDisc(cairo_t *cr, double cx, double cy, double radius, Rgb_st c, double alpha = 1.0);
// Polygon of whole pixels.
void fillPolygon(cairo_t *cr, const double *xy, int points, Rgb_st c, double alpha = 1.0);

// The block font: 5x7 cells scaled by whole pixels. Holds A-Z, 0-9, "!",
// "-" and space. Returns the width drawn.
int blockTextWidth(const char *text, int scale);
void blockText(cairo_t *cr, const char *text, int x, int y, int scale, Rgb_st c);
// The same with a one-cell shadow of the given colour below-right.
void blockTextShadow(cairo_t *cr, const char *text, int x, int y, int scale, Rgb_st c, Rgb_st shadow);

// Japanese text (UTF-8) in the gothic face, px pixels high. align: 0 left
// edge at x, 1 centred on x, 2 right edge at x. outline > 0 strokes an edge
// of that width in outlineColour first. Returns the ink width.
int text(cairo_t *cr, const char *utf8, double px, int x, int y, Rgb_st c, int align = 0, bool bold = false,
	 double outline = 0, Rgb_st outlineColour = pal::ink);

// Wrapped text in a column of the given width, left aligned; returns the
// height used.
int paragraph(cairo_t *cr, const char *utf8, double px, int x, int y, int width, Rgb_st c, int spacing = 2);

// The ball: a chalk disc with red stitches, radius in pixels.
void drawBall(cairo_t *cr, int cx, int cy, int radius);
