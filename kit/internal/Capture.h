// Reading back the frame shown (kit/Capture.cpp): the tests' captures and
// the script's capture lines (kit/Script.cpp), as PNG files.
#pragma once

// Writes the last frame shown as a PNG; 0 on success.
int kitSaveFramePng(const char *path);
