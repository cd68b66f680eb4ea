// The graphics (kit/Graph.cpp): the kit's end releases every graphic.
#pragma once

void kitGraphReleaseAll();
