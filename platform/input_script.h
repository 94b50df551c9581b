// Scripted input source for tests: key and mouse events given by the test instead of SDL.
#pragma once

// Switches the polled input to the scripted source (and clears all state) or back to SDL.
void UseScriptedInput();
void UseSdlInput();

// Immediate events, as if they had just arrived from the window.
void ScriptKeyDown(int code);
void ScriptKeyUp(int code);
void ScriptKeyPress(int code); // down then up
void ScriptMouse(int x, int y);
void ScriptFocusLost();
void ScriptFocusGained();

// A press that arrives only while WaitKey waits: the next WaitKey receives the first queued
// one. With the scripted source and nothing queued, WaitKey returns 0 instead of blocking.
void ScriptQueueWaitKey(int code);
// How many WaitKey calls have been made since UseScriptedInput.
int ScriptWaitKeyCalls();
