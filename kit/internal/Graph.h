// The graphics (kit/Graph.cpp): DxLib_End releases every graphic.
#pragma once

void kitGraphReleaseAll();
