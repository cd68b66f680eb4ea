// The kit's game controller: any controller SDL knows steers the cursor
// like a mouse. The left stick or the pad moves it (a pixel or two a
// frame, four at full tilt), A is the left button, B the right one, Back
// (Select, View) is the help key KIT_KEY_HELP, and Start is Escape only
// when pressed a second time within two seconds (the first press says so
// on the screen). Plugging in or pulling out a controller at any time is
// fine: a controller that goes away lets go of everything it held. Scripts
// drive the same state with their pad lines. The message pump hands over
// the controllers' events, the flip moves the cursor once a frame, and the
// kit's start and end (kit/Start.cpp) start and stop it.
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <strings.h>

#include "kit/internal/Controller.h"
#include "kit/internal/Flip.h"
#include "kit/internal/Input.h"
#include "kit/internal/Overlay.h"
#include "kit/internal/Present.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Script.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

constexpr int kDeadZone = 8000;
constexpr double kStickSpeed = 4.0; // pixels a frame at full tilt
constexpr double kPadSpeed = 2.0;
constexpr int kStartAgainFrames = 120;

static SDL_GameController *opened = nullptr;
static bool held[KIT_PAD_BUTTONS];
static int axes[2];
static double cursorX = -1, cursorY = -1; // fractional cursor while steering
static int startPressedAt = -1000000;
static bool escapeFromStart = false;
static bool subsystem = false;

static const char *const buttonNames[KIT_PAD_BUTTONS] = {"a", "b", "start", "up", "down", "left", "right", "back"};

int kitPadButtonOfName(const char *name)
{
	for (int i = 0; i < KIT_PAD_BUTTONS; i++)
		if (strcasecmp(name, buttonNames[i]) == 0)
			return i;
	return -1;
}

int kitPadAxisOfName(const char *name)
{
	if (strcasecmp(name, "x") == 0 || strcasecmp(name, "leftx") == 0)
		return 0;
	if (strcasecmp(name, "y") == 0 || strcasecmp(name, "lefty") == 0)
		return 1;
	return -1;
}

static void releaseAll()
{
	for (int i = 0; i < KIT_PAD_BUTTONS; i++)
		if (held[i])
			kitPadButton(i, false);
	axes[0] = axes[1] = 0;
}

void kitPadAttach(bool on)
{
	if (!on)
		releaseAll();
	kitWindowLogAdd("controller %s", on ? "added" : "removed");
}

void kitPadButton(int button, bool down)
{
	if (button < 0 || button >= KIT_PAD_BUTTONS || held[button] == down)
		return;
	held[button] = down;
	switch (button) {
	case KIT_PAD_A: kitInputMouseButton(KIT_MOUSE_LEFT, down); break;
	case KIT_PAD_B: kitInputMouseButton(KIT_MOUSE_RIGHT, down); break;
	case KIT_PAD_BACK: kitInputKey(KIT_KEY_HELP, down); break;
	case KIT_PAD_START:
		if (down) {
			if (kitFlipCount() - startPressedAt <= kStartAgainFrames) {
				escapeFromStart = true;
				kitInputKey(KIT_KEY_ESCAPE, true);
			} else {
				startPressedAt = kitFlipCount();
				ShowKitMessage(kitOverlayWord(KIT_WORD_START_AGAIN));
			}
		} else if (escapeFromStart) {
			escapeFromStart = false;
			kitInputKey(KIT_KEY_ESCAPE, false);
		}
		break;
	default: break; // the pad's directions act frame by frame
	}
}

void kitPadAxis(int axis, int value)
{
	if (axis >= 0 && axis < 2)
		axes[axis] = value < -32767 ? -32767 : value > 32767 ? 32767 : value;
}

static double stickStep(int value)
{
	if (std::abs(value) < kDeadZone)
		return 0;
	double t = (std::abs(value) - kDeadZone) / static_cast<double>(32767 - kDeadZone);
	return (value < 0 ? -1 : 1) * (0.5 + t * (kStickSpeed - 0.5));
}

// Once a frame: the cursor follows the stick and the pad.
void kitControllerFrame()
{
	double dx = stickStep(axes[0]) + (held[KIT_PAD_RIGHT] - held[KIT_PAD_LEFT]) * kPadSpeed;
	double dy = stickStep(axes[1]) + (held[KIT_PAD_DOWN] - held[KIT_PAD_UP]) * kPadSpeed;
	int mx, my;
	GetMousePoint(&mx, &my);
	if (dx == 0 && dy == 0) {
		cursorX = -1;
		return;
	}
	// Start from where the cursor is, unless the pad put it there itself.
	if (cursorX < 0 || static_cast<int>(cursorX) != mx || static_cast<int>(cursorY) != my) {
		cursorX = mx;
		cursorY = my;
	}
	cursorX = std::fmin(std::fmax(cursorX + dx, 0), KIT_SCREEN_W - 1);
	cursorY = std::fmin(std::fmax(cursorY + dy, 0), KIT_SCREEN_H - 1);
	int x = static_cast<int>(cursorX), y = static_cast<int>(cursorY);
	kitInputMouseMove(x, y);
	if (kitWindow() && !kitScriptActive()) {
		// The system's pointer goes along, so the mouse takes over from here.
		int wx, wy;
		kitScreenToWindow(x, y, &wx, &wy);
		SDL_WarpMouseInWindow(kitWindow(), wx, wy);
	}
}

static int buttonOfSdl(int b)
{
	switch (b) {
	case SDL_CONTROLLER_BUTTON_A: return KIT_PAD_A;
	case SDL_CONTROLLER_BUTTON_B: return KIT_PAD_B;
	case SDL_CONTROLLER_BUTTON_START: return KIT_PAD_START;
	case SDL_CONTROLLER_BUTTON_BACK: return KIT_PAD_BACK;
	case SDL_CONTROLLER_BUTTON_DPAD_UP: return KIT_PAD_UP;
	case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KIT_PAD_DOWN;
	case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KIT_PAD_LEFT;
	case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KIT_PAD_RIGHT;
	default: return -1;
	}
}

static void openFirstController()
{
	if (opened)
		return;
	for (int i = 0; i < SDL_NumJoysticks(); i++) {
		if (SDL_IsGameController(i) && (opened = SDL_GameControllerOpen(i)) != nullptr) {
			kitPadAttach(true);
			return;
		}
	}
}

void kitControllerEvent(const SDL_Event &e)
{
	if (kitScriptActive())
		return; // the script is the only input
	switch (e.type) {
	case SDL_CONTROLLERDEVICEADDED: openFirstController(); break;
	case SDL_CONTROLLERDEVICEREMOVED:
		if (opened && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened)) == e.cdevice.which) {
			SDL_GameControllerClose(opened);
			opened = nullptr;
			kitPadAttach(false);
			openFirstController();
		}
		break;
	case SDL_CONTROLLERBUTTONDOWN:
	case SDL_CONTROLLERBUTTONUP:
		kitPadButton(buttonOfSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
		break;
	case SDL_CONTROLLERAXISMOTION:
		if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
			kitPadAxis(0, e.caxis.value);
		else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
			kitPadAxis(1, e.caxis.value);
		break;
	default: break;
	}
}

void kitControllerStart()
{
	memset(held, 0, sizeof held);
	axes[0] = axes[1] = 0;
	cursorX = -1;
	startPressedAt = -1000000;
	escapeFromStart = false;
	if (!kitHeadless() && !kitScriptActive())
		subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; // devices arrive as added events
}

void kitControllerStop()
{
	if (opened)
		SDL_GameControllerClose(opened);
	opened = nullptr;
	if (subsystem)
		SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
	subsystem = false;
}
