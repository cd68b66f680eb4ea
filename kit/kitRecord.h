// The session recording: every input of a session written as a script,
// which replays the session (docs/script.md).
#pragma once

// Writes every input from now on to path as a script, headed by the seed;
// 0 on success, -1 (with errno set) when the file cannot be written. Call
// before DxLib_Init.
int StartInputRecord(const char *path, unsigned int seed);
