// The curtain that fades every change of scene through black, and the frame
// tail that every frame of every scene runs after drawing. A fade is
// planned as a queue of levels, one per frame; the curtain step of each
// frame takes the next one and draws the curtain picture over everything.
//
// Levels: 0 shows the frame unchanged, -1 hides it under black, levels in
// between darken it partly; 0..1 would lay the curtain picture itself over
// the frame (the game uses only -1..0).
#pragma once

#include "core/autoQueue.h"
#include "core/taskGroup.h"

// The level of the last curtain step, where the next fade starts.
extern double curtainLevel;
// The levels of the coming frames; made on first use.
extern autoQueue<double> *curtainQueue;
// The task group every scene frame runs; made by the first scene frame.
extern TaskGroup sharedTaskGroup;

// Replaces the queue with a fade from `from` to `to` over `frames` frames:
// frames + 1 levels in equal steps (with 0 frames, `to` alone).
void GTSetCurtain(int frames, double from, double to);
// The curtain step of a frame: the next queued level (or the last one
// again) becomes curtainLevel and is drawn.
void CurtainFrame();
// Draws the curtain at a level over the frame drawn so far.
void DrawCurtain(double level);
// A scene's exit: fades to target over 60 frames while the picture (a
// picture number, or a derived image's) stays on the screen.
void FadeScene(int picture, double target);
// The tail of every scene frame: the shared tasks, the curtain, EndFrame,
// then a fresh on-screen text (with the debug line in debug mode).
void SceneFrame();
