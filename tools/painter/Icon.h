// The game's icon at any size in pixels (square, transparent outside the
// board). The caller destroys the surface.
#pragma once

#include <cairo.h>

cairo_surface_t *paintIcon(int size);

// The sizes installed in the hicolor icon theme; the last is also the
// window icon.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The sizes a web app manifest asks for (the phone's home screen and its
// splash screen); only the web page carries them.
constexpr int kWebIconSizes[] = {192, 512};
