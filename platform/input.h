// Polled keyboard and mouse. Keys are numbered by virtual-key code (27 Escape, 32 Space,
// 37 to 40 the arrows, 48 to 57 digits, 65 to 90 letters, 112 to 123 F1 to F12, ...).
#pragma once

// Whether the key is held. Takes in pending window events first.
bool KeyDown(int code);
// Presses of the key since its last query; the query resets the count.
int KeyHit(int code);
// Discards every key state and press so far, then waits for a new press and returns its code,
// using that press up.
int WaitKey();
// Clears all key states and counts.
void FlushKeys();
int MouseX();
int MouseY();

// Takes in pending window events (the queries do this themselves).
void PollInput();

// Virtual-key codes the game uses.
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_P = 80;
