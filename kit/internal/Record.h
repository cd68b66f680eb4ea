// The session recording (kit/Record.cpp): the input part reports what it
// is fed, the pump the window's focus and close, the key-input line the
// typed text; StartInputRecord (kit/kitRecord.h) turns it on.
#pragma once

void kitRecordKey(int code, bool down);
void kitRecordMouseMove(int x, int y);
void kitRecordMouseButton(int bit, bool down);
void kitRecordFocus(bool focused);
void kitRecordText(const char *utf8, bool enter);
void kitRecordClose();
void kitRecordDisplay(int width, int height);
void kitRecordStop();
// While paused, what the input part is fed is not recorded (clicks made for keys).
void kitRecordPause(bool paused);
