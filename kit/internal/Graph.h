// The graphics (kit/Graph.cpp): the kit's end releases every graphic, and
// each flip lets the images that have gone undrawn for a while rest.
#pragma once

void kitGraphReleaseAll();
void kitGraphFrameEnd();
