// Polled input over two sources: SDL's event queue, or events scripted by a test. Both feed
// the same key table, so the rules (a held key is one hit, repeats add none, focus changes
// clear everything) hold for either.
#include "platform/input.h"

#include "platform/input_script.h"

#include <SDL.h>

#include <array>
#include <deque>

namespace {

constexpr int kKeyCount = 256;

struct InputState {
    std::array<bool, kKeyCount> down{};
    std::array<int, kKeyCount> hits{};
    int mouseX = 0, mouseY = 0;
    int lastPress = 0;    // the code of the latest press, for WaitKey
    bool pressed = false; // a press arrived since WaitKey started looking
    bool scripted = false;
    std::deque<int> waitKeyQueue; // scripted presses that only WaitKey receives
    int waitKeyCalls = 0;
};

InputState& input() {
    static InputState s;
    return s;
}

bool valid(int code) {
    return code > 0 && code < kKeyCount;
}

void clearKeys() {
    InputState& s = input();
    s.down.fill(false);
    s.hits.fill(0);
    s.pressed = false;
}

void keyDown(int code) {
    InputState& s = input();
    if (!valid(code) || s.down[code]) return; // held: no further hit
    s.down[code] = true;
    ++s.hits[code];
    s.lastPress = code;
    s.pressed = true;
}

void keyUp(int code) {
    if (valid(code)) input().down[code] = false;
}

// SDL keycode to virtual-key code; 0 for keys without one.
int virtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_CLEAR:
        return 12;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_PAUSE:
        return 19;
    case SDLK_CAPSLOCK:
        return 20;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_SPACE:
        return 32;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_SELECT:
        return 41;
    case SDLK_EXECUTE:
        return 43;
    case SDLK_PRINTSCREEN:
        return 44;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    case SDLK_HELP:
        return 47;
    case SDLK_LGUI:
        return 91;
    case SDLK_RGUI:
        return 92;
    case SDLK_KP_0:
        return 96;
    case SDLK_KP_MULTIPLY:
        return 106;
    case SDLK_KP_PLUS:
        return 107;
    case SDLK_KP_MINUS:
        return 109;
    case SDLK_KP_PERIOD:
        return 110;
    case SDLK_KP_DIVIDE:
        return 111;
    case SDLK_NUMLOCKCLEAR:
        return 144;
    case SDLK_SCROLLLOCK:
        return 145;
    case SDLK_LSHIFT:
        return 160;
    case SDLK_RSHIFT:
        return 161;
    case SDLK_LCTRL:
        return 162;
    case SDLK_RCTRL:
        return 163;
    case SDLK_LALT:
        return 164;
    case SDLK_RALT:
        return 165;
    case SDLK_SEMICOLON:
        return 186;
    case SDLK_EQUALS:
        return 187;
    case SDLK_COMMA:
        return 188;
    case SDLK_MINUS:
        return 189;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
        return 191;
    case SDLK_BACKQUOTE:
        return 192;
    case SDLK_LEFTBRACKET:
        return 219;
    case SDLK_RIGHTBRACKET:
        return 221;
    case SDLK_QUOTE:
        return 222;
    case SDLK_BACKSLASH:
        return 226;
    default:
        return 0;
    }
}

// The side-less code a left or right modifier also counts as (16 Shift, 17 Control, 18 Alt).
int modifierKey(int code) {
    if (code == 160 || code == 161) return 16;
    if (code == 162 || code == 163) return 17;
    if (code == 164 || code == 165) return 18;
    return 0;
}

// The same modifier on the other side of the keyboard (160 and 161, ...).
int otherSide(int code) {
    return code ^ 1;
}

int mouseButtonKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

void keyEvent(int code, bool isDown) {
    // The side-less modifier first, so a press's own code is the latest one. It stays down
    // while the other side is still held.
    if (int side = modifierKey(code)) {
        if (isDown)
            keyDown(side);
        else if (!input().down[otherSide(code)])
            keyUp(side);
    }
    if (isDown)
        keyDown(code);
    else
        keyUp(code);
}

void handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (!e.key.repeat) keyEvent(virtualKey(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP:
        keyEvent(virtualKey(e.key.keysym.sym), false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        keyEvent(mouseButtonKey(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        input().mouseX = e.button.x;
        input().mouseY = e.button.y;
        break;
    case SDL_MOUSEMOTION:
        input().mouseX = e.motion.x;
        input().mouseY = e.motion.y;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            clearKeys();
        break;
    default: // Quit and the window's close button change nothing
        break;
    }
}

// SDL's event queue needs its events subsystem even before a window is open.
bool ensureSdlEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

} // namespace

void PollInput() {
    if (input().scripted || !ensureSdlEvents()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleSdlEvent(e);
}

bool KeyDown(int code) {
    PollInput();
    return valid(code) && input().down[code];
}

int KeyHit(int code) {
    PollInput();
    if (!valid(code)) return 0;
    int n = input().hits[code];
    input().hits[code] = 0;
    return n;
}

void FlushKeys() {
    PollInput();
    clearKeys();
}

int WaitKey() {
    InputState& s = input();
    FlushKeys(); // everything so far is discarded, a key held from before included
    if (s.scripted) {
        ++s.waitKeyCalls;
        if (s.waitKeyQueue.empty()) return 0; // nothing scripted would ever arrive
        int code = s.waitKeyQueue.front();
        s.waitKeyQueue.pop_front();
        keyDown(code);
    } else {
        if (!ensureSdlEvents()) return 0;
        SDL_Event e;
        while (!s.pressed) {
            if (SDL_WaitEventTimeout(&e, 100)) handleSdlEvent(e);
        }
    }
    int code = s.lastPress;
    s.hits[code] = 0; // the press that ends the wait is used up
    if (int side = modifierKey(code)) s.hits[side] = 0;
    s.pressed = false;
    return code;
}

int MouseX() {
    PollInput();
    return input().mouseX;
}

int MouseY() {
    PollInput();
    return input().mouseY;
}

void UseScriptedInput() {
    InputState& s = input();
    s = InputState{};
    s.scripted = true;
}

void UseSdlInput() {
    input() = InputState{};
}

void ScriptKeyDown(int code) {
    keyEvent(code, true);
}
void ScriptKeyUp(int code) {
    keyEvent(code, false);
}

void ScriptKeyPress(int code) {
    ScriptKeyDown(code);
    ScriptKeyUp(code);
}

void ScriptMouse(int x, int y) {
    input().mouseX = x;
    input().mouseY = y;
}

void ScriptFocusLost() {
    clearKeys();
}
void ScriptFocusGained() {
    clearKeys();
}
void ScriptQueueWaitKey(int code) {
    input().waitKeyQueue.push_back(code);
}
int ScriptWaitKeyCalls() {
    return input().waitKeyCalls;
}
