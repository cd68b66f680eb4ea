// Shared state of the kit's sources. Only kit/*.cpp include this; SDL
// types are allowed here and nowhere outside kit/.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <SDL.h>

extern SDL_Window *kitWindow;     // null in headless runs
extern SDL_Renderer *kitRenderer; // renders into kitBackBuffer
extern SDL_Texture *kitBackBuffer; // the 320x240 back buffer (render target)
extern bool kitHeadless;

// Drawing state kept by the graphics part, read by every drawing call.
struct KitDrawState {
	int blendMode = 0;
	int blendParam = 255;
	int brightR = 255, brightG = 255, brightB = 255;
};
extern KitDrawState kitDraw;

// Sound part, driven by the window part.
void kitSoundStart();      // from DxLib_Init
void kitSoundStop();       // from DxLib_End
void kitSoundFrameStep();  // from ScreenFlip: headless runs mix 1/60 s here
void kitSoundPause(bool paused); // while the window is hidden

// Graphics part: releases every graphic (from DxLib_End).
void kitGraphReleaseAll();

// ---- window part (Screen.cpp)
constexpr int KIT_SCREEN_W = 320;
constexpr int KIT_SCREEN_H = 240;
extern bool kitStarted;        // between a successful DxLib_Init and DxLib_End
extern bool kitWindowClosed;   // the player (or the script) closed the window
extern int kitFlipCount;       // flips shown so far
// Handles every pending window event; input events go to the input part
// (or are dropped while a script drives the input).
void kitPumpEvents();
// Window pixel position to screen units, through the current letterbox,
// and back.
void kitWindowToScreen(int wx, int wy, int *sx, int *sy);
void kitScreenToWindow(int sx, int sy, int *wx, int *wy);
// Gives a new window the game's icon (WindowIcon.cpp).
void kitSetWindowIcon(SDL_Window *window);
// Writes the last frame shown as a PNG; 0 on success.
int kitSaveFramePng(const char *path);
// Every draw into the back buffer calls this first: a flip without debug
// text shows the back buffer in place, and that frame must survive the
// drawing of the next one. replacesAll: the coming draw overwrites every
// pixel of the screen without blending.
void kitBackBufferWillChange(bool replacesAll);
// Makes a draw into the current target. Draws into the back buffer wait
// until the frame is read or shown (kitDrawWaitingNow); a headless run drops
// the waiting draws of a frame that nothing read and the next one covers,
// and a window skips a frame drawn exactly as the one it holds. The draw
// must set every texture and renderer setting it depends on; key tells it
// from other draws (what it draws, where and how).
void kitDrawOrWait(std::initializer_list<int64_t> key, std::function<void()> draw);
// A texture that draws may use is about to be destroyed: its address may
// come back with other pixels, so no frame drawn before is taken as equal
// to one drawn after.
void kitDrawSourceGoes();
// Makes every waiting draw now: before the frame's pixels are read, and
// before a texture a waiting draw may use is destroyed.
void kitDrawWaitingNow();
// While one of these lives, every draw is made at once.
struct KitDrawAtOnce {
	KitDrawAtOnce();
	~KitDrawAtOnce();
	KitDrawAtOnce(const KitDrawAtOnce &) = delete;
	KitDrawAtOnce &operator=(const KitDrawAtOnce &) = delete;
};
// Applies a drawing state's colour and blend to the renderer's draw colour.
void kitApplyDrawColour(unsigned int colour, const KitDrawState &state);
// Colour of a GetColor value, split.
inline SDL_Color kitSplitColour(unsigned int colour)
{
	return SDL_Color{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
	                 static_cast<Uint8>(colour), 255};
}

// ---- platform part (Platform_native.cpp, or Platform_web.cpp in the browser)
// The window flags the platform allows (the browser's page sizes the canvas).
Uint32 kitPlatformWindowFlags(Uint32 flags);
// Whether the platform paces the flips itself (the browser's animation frames).
bool kitPlatformPacesFrames();
// The end of every flip: in the browser, hands control back to the page
// until its next frame.
void kitPlatformFrameEnd();
// Whether the player closed the game outside SDL's events (the page).
bool kitPlatformCloseRequested();

// ---- input part (Input.cpp)
void kitInputReset();
void kitInputDeviceEvent(const SDL_Event &event);
// Script and device actions alike end up here.
void kitInputKey(int code, bool down);
void kitInputMouseMove(int x, int y); // screen units
void kitInputMouseButton(int bit, bool down);
void kitInputSetFocus(bool focused);
void kitInputFailKeyboard();
// Kit scan code of an SDL scancode, 0 for keys the game has no code for.
int kitKeyCodeOfScancode(int scancode);
// Kit scan code of a script key name ("escape", "a", "pageup", "0x20"); -1 if unknown.
int kitKeyCodeOfName(const char *name);
// Whether the key went down since the key-input line last asked (one-shot).
bool kitInputTakeKeyPress(int code);
// Drops button changes not yet shown: clicks made while the key-input line
// ran are not the game's.
void kitInputSettleButtons();
// Keys typed into the key-input line are not the game's: their taps are
// dropped and those still held count as up until let go (Escape aside).
void kitInputForgetTyping();

// ---- script part (Script.cpp)
// Reads HURLBAT_SCRIPT (or the lines given by kitScriptLines); false with
// a message on stderr when the script cannot be used.
bool kitScriptStart();
bool kitScriptActive();
// Carries out the lines of the given frame (0: at start-up).
void kitScriptFrame(int frame);
// Hands over the script's key taps that come with the window's messages,
// as a device's quick taps do; called by the message pump.
void kitScriptMessages();
// Text typed by a `text` or `type` line and not yet taken by the
// key-input line; enter tells whether Enter follows it.
bool kitScriptTakeText(char *utf8, int size, bool *enter);
void kitScriptStop();

// ---- text part (Text.cpp)
bool kitTextStart();
void kitTextStop();
// Whether there are printfDx lines to show; without them no font is needed.
bool kitTextHasOverlay();
// Draws the printfDx lines over the current render target.
void kitTextDrawOverlay();
// CP932 bytes to UTF-8 (and back); unconvertible characters are dropped.
bool kitCp932ToUtf8(const char *cp932, char *out, size_t outSize);
bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize);
// Window events for a running key-input line (text input and editing).
void kitTextEvent(const SDL_Event &event);

// ---- comfort part (Window.cpp, Controller.cpp, Record.cpp)
extern bool kitFullScreen; // as last asked for with ChangeWindowMode
// One line for the tests' log of window calls (kitWindowLog).
void kitWindowLogAdd(const char *format, ...);
// Every window event, before the kit's own handling.
void kitComfortEvent(const SDL_Event &event);
// End of every message pump: waits while the window is hidden.
void kitComfortPump();
// After every flip (the script has acted): the controller's cursor.
void kitComfortFlip();
// Draws the level indicator over the frame being shown, while it has one.
bool kitComfortHasOverlay();
void kitComfortDrawOverlay();
void kitComfortStart(); // from DxLib_Init
void kitComfortStop();  // from DxLib_End
void kitControllerStart();
void kitControllerStop();
// Script lines for these parts.
void kitScriptDisplay(int width, int height);
void kitScriptHide(int ticks);
void kitPadAttach(bool attached);
void kitPadButton(int button, bool down); // KIT_PAD_*
void kitPadAxis(int axis, int value);     // 0 x, 1 y; -32768..32767
enum { KIT_PAD_A, KIT_PAD_B, KIT_PAD_START, KIT_PAD_UP, KIT_PAD_DOWN, KIT_PAD_LEFT, KIT_PAD_RIGHT, KIT_PAD_BUTTONS };
int kitPadButtonOfName(const char *name); // -1 if unknown
int kitPadAxisOfName(const char *name);   // -1 if unknown
// Session recording: the input part reports what it is fed.
void kitRecordKey(int code, bool down);
void kitRecordMouseMove(int x, int y);
void kitRecordMouseButton(int bit, bool down);
void kitRecordFocus(bool focused);
void kitRecordText(const char *utf8, bool enter);
void kitRecordClose();
void kitRecordDisplay(int width, int height);
void kitRecordStop();
// Above 0 while the window's messages are handled (keys that arrive then
// are recorded as such).
extern int kitInPump;
// While set, what the input part is fed is not recorded (clicks made for keys).
extern bool kitRecordPaused;

// ---- trace of calls (CallTrace.cpp), for kitTraceCalls
extern bool kitTracing;
void kitTraceCall(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text in double quotes with its line ends written as \n; valid until
// the next call.
const char *kitTraceQuote(const char *text);
#define KIT_TRACE(...)                                                                            \
	do {                                                                                       \
		if (kitTracing)                                                                  \
			kitTraceCall(__VA_ARGS__);                                                \
	} while (0)
