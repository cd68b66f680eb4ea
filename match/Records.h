// The records screen: career statistics as counts and rates.
#pragma once

void ShowRecords();
// One frame's drawing of the screen, without the frame tail.
void DrawRecords();
