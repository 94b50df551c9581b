#include "platform/input.h"
#include "platform/input_script.h"

bool KeyDown(int) {
    return false;
}
int KeyHit(int) {
    return 0;
}
int WaitKey() {
    return 0;
}
void FlushKeys() {}
int MouseX() {
    return 0;
}
int MouseY() {
    return 0;
}
void PollInput() {}
void UseScriptedInput() {}
void UseSdlInput() {}
void ScriptKeyDown(int) {}
void ScriptKeyUp(int) {}
void ScriptKeyPress(int) {}
void ScriptMouse(int, int) {}
void ScriptFocusLost() {}
void ScriptFocusGained() {}
void ScriptQueueWaitKey(int) {}
int ScriptWaitKeyCalls() {
    return 0;
}
