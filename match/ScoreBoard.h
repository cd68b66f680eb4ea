// The match's score panel over picture 5.
#pragma once

void DrawScoreBoard();
