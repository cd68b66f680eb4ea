// Keyboard and mouse, and clicks made for keys. Key codes are the kit's
// scan codes. A game controller needs no call: the kit lets it steer the
// cursor and click (kit/Controller.cpp), and its Back button, like the web
// page's How to play button, is a tap of KIT_KEY_HELP.
#pragma once

enum : int {
	KIT_KEY_ESCAPE = 0x01,
	KIT_KEY_1 = 0x02, KIT_KEY_2 = 0x03, KIT_KEY_3 = 0x04, KIT_KEY_4 = 0x05, KIT_KEY_5 = 0x06,
	KIT_KEY_6 = 0x07, KIT_KEY_7 = 0x08, KIT_KEY_8 = 0x09, KIT_KEY_9 = 0x0A, KIT_KEY_0 = 0x0B,
	KIT_KEY_BACK = 0x0E, KIT_KEY_TAB = 0x0F,
	KIT_KEY_Q = 0x10, KIT_KEY_W = 0x11, KIT_KEY_E = 0x12, KIT_KEY_R = 0x13, KIT_KEY_T = 0x14,
	KIT_KEY_Y = 0x15, KIT_KEY_U = 0x16, KIT_KEY_I = 0x17, KIT_KEY_O = 0x18, KIT_KEY_P = 0x19,
	KIT_KEY_RETURN = 0x1C, KIT_KEY_LCONTROL = 0x1D,
	KIT_KEY_A = 0x1E, KIT_KEY_S = 0x1F, KIT_KEY_D = 0x20, KIT_KEY_F = 0x21, KIT_KEY_G = 0x22,
	KIT_KEY_H = 0x23, KIT_KEY_J = 0x24, KIT_KEY_K = 0x25, KIT_KEY_L = 0x26,
	KIT_KEY_LSHIFT = 0x2A,
	KIT_KEY_Z = 0x2C, KIT_KEY_X = 0x2D, KIT_KEY_C = 0x2E, KIT_KEY_V = 0x2F, KIT_KEY_B = 0x30,
	KIT_KEY_N = 0x31, KIT_KEY_M = 0x32,
	KIT_KEY_RSHIFT = 0x36, KIT_KEY_LALT = 0x38, KIT_KEY_SPACE = 0x39,
	KIT_KEY_F1 = 0x3B, KIT_KEY_F2 = 0x3C, KIT_KEY_F3 = 0x3D, KIT_KEY_F4 = 0x3E, KIT_KEY_F5 = 0x3F,
	KIT_KEY_F6 = 0x40, KIT_KEY_F7 = 0x41, KIT_KEY_F8 = 0x42, KIT_KEY_F9 = 0x43, KIT_KEY_F10 = 0x44,
	KIT_KEY_NUMPAD7 = 0x47, KIT_KEY_NUMPAD8 = 0x48, KIT_KEY_NUMPAD9 = 0x49, KIT_KEY_NUMPAD4 = 0x4B,
	KIT_KEY_NUMPAD5 = 0x4C, KIT_KEY_NUMPAD6 = 0x4D, KIT_KEY_NUMPAD1 = 0x4F, KIT_KEY_NUMPAD2 = 0x50,
	KIT_KEY_NUMPAD3 = 0x51, KIT_KEY_NUMPAD0 = 0x52,
	KIT_KEY_F11 = 0x57, KIT_KEY_F12 = 0x58,
	KIT_KEY_NUMPADENTER = 0x9C, KIT_KEY_RCONTROL = 0x9D, KIT_KEY_RALT = 0xB8,
	KIT_KEY_HOME = 0xC7, KIT_KEY_UP = 0xC8, KIT_KEY_PGUP = 0xC9, KIT_KEY_LEFT = 0xCB,
	KIT_KEY_RIGHT = 0xCD, KIT_KEY_END = 0xCF, KIT_KEY_DOWN = 0xD0, KIT_KEY_PGDN = 0xD1,
	KIT_KEY_DELETE = 0xD3,
};

// The key that asks for the game's help, as a controller's Back button and
// the web page's How to play button press it (a tap, seen once).
constexpr int KIT_KEY_HELP = KIT_KEY_H;

constexpr int KIT_MOUSE_LEFT = 1;
constexpr int KIT_MOUSE_RIGHT = 2;
constexpr int KIT_MOUSE_MIDDLE = 4;

// 1 while the key is down.
int CheckHitKey(int keyCode);
// Fills 256 bytes, one per key code: KIT_KEY_PRESSED for a key that went
// down since the last call (it may be up again by now: a tap between two
// calls), KIT_KEY_HELD for a key held down since before the last call, 0
// for the others; 0 on success.
constexpr char KIT_KEY_HELD = 1;
constexpr char KIT_KEY_PRESSED = 2;
int GetHitKeyStateAll(char *keys256);
// Cursor position in 320x240 screen units.
int GetMousePoint(int *x, int *y);
// KIT_MOUSE_* bits of the buttons that are down (latched: a press and a
// release between two frames show as down for one sample, then up).
int GetMouseInput();
// A left click at (x, y) in screen units, through the same path as the
// mouse's: the cursor moves there, the button goes down in the next
// sample and up in the one after. Not written to a session recording
// (the key that made it is).
int ClickAt(int x, int y);
