/*
 * Prepares the program and drives its frames. startUp seeds random numbers, fills the key names,
 * opens the window, makes the particle list and sprite, loads the ship pictures into gfx and
 * creates the game object zemrik last. zemrikMain calls it once, then the title screen and first
 * formation, then one game frame per pass until Escape, code 27, is hit.
 */
#include "game/startup.h"

#include "game/game.h"
#include "game/globals.h"
#include "particles/particle.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/window.h"
#include "toolkit/graphic_pile.h"
#include "toolkit/render_state.h"

// Sized 300 so every code in the table, the largest being 226, has a slot.
std::array<std::string, 300> keyNames;

namespace {

struct KeyName {
    const char* name;
    int code;
};

// Codes 1, 2 and 4 are mouse buttons. A later row with the same code replaces an earlier one.
constexpr KeyName keyNameTable[] = {
    {"Mouse button (Left)", 1},
    {"Mouse button (Right)", 2},
    {"Mouse button (Middle)", 4},
    {"Backspace", 8},
    {"Tab", 9},
    {"Return", 13},
    {"Clear", 12},
    {"Enter", 13},
    {"Shift", 16},
    {"Control", 17},
    {"Alt", 18},
    {"Pause", 19},
    {"Caps Lock", 20},
    {"Escape", 27},
    {"Space", 32},
    {"Page Up", 33},
    {"Page Down", 34},
    {"End", 35},
    {"Home", 36},
    {"Cursor (Left)", 37},
    {"Cursor (Up)", 38},
    {"Cursor (Right)", 39},
    {"Cursor (Down)", 40},
    {"Select", 41},
    {"Print", 42},
    {"Execute", 43},
    {"Screen", 44},
    {"Insert", 45},
    {"Delete", 46},
    {"Help", 47},
    {"0", 48},
    {"1", 49},
    {"2", 50},
    {"3", 51},
    {"4", 52},
    {"5", 53},
    {"6", 54},
    {"7", 55},
    {"8", 56},
    {"9", 57},
    {"A", 65},
    {"B", 66},
    {"C", 67},
    {"D", 68},
    {"E", 69},
    {"F", 70},
    {"G", 71},
    {"H", 72},
    {"I", 73},
    {"J", 74},
    {"K", 75},
    {"L", 76},
    {"M", 77},
    {"N", 78},
    {"O", 79},
    {"P", 80},
    {"Q", 81},
    {"R", 82},
    {"S", 83},
    {"T", 84},
    {"U", 85},
    {"V", 86},
    {"W", 87},
    {"X", 88},
    {"Y", 89},
    {"Z", 90},
    {"Sys key (Left)", 91},
    {"Sys key (Right)", 92},
    {"Numpad 0", 96},
    {"Numpad 1", 97},
    {"Numpad 2", 98},
    {"Numpad 3", 99},
    {"Numpad 4", 100},
    {"Numpad 5", 101},
    {"Numpad 6", 102},
    {"Numpad 7", 103},
    {"Numpad 8", 104},
    {"Numpad 9", 105},
    {"Numpad *", 106},
    {"Numpad +", 107},
    {"Numpad /", 108},
    {"Numpad -", 109},
    {"Numpad .", 110},
    {"Numpad /", 111},
    {"F1", 112},
    {"F2", 113},
    {"F3", 114},
    {"F4", 115},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
    {"Num Lock", 144},
    {"Scroll Lock", 145},
    {"Shift (Left)", 160},
    {"Shift (Right)", 161},
    {"Control (Left)", 162},
    {"Control (Right)", 163},
    {"Alt key (Left)", 164},
    {"Alt key (Right)", 165},
    {"Tilde", 192},
    {"Minus", 107},
    {"Equals", 109},
    {"Bracket (Open)", 219},
    {"Bracket (Close)", 221},
    {"Backslash", 226},
    {"Semi-colon", 186},
    {"Quote", 222},
    {"Comma", 188},
    {"Period", 190},
    {"Slash", 191},
};

} // namespace

// The fill first empties every slot, so a second call leaves no stale names. Rows sharing a code
// keep the last name: 13 ends as Enter, 107 as Minus and 109 as Equals.
void readKeyNames() {
    keyNames.fill(std::string());
    for (const auto& row : keyNameTable) {
        // at is bounds-checked: a code of 300 or more would throw std::out_of_range rather than
        // write past the array.
        keyNames.at(row.code) = row.name;
        if (row.code == 191) break; // the table's last row
    }
}

int startUp(const std::string& dataDir) {
    SeedRnd(MilliSecs());
    readKeyNames();
    Graphics(width, height, 0, 60, 0);
    // Blend 3 is the mode particles restore after an additive draw.
    SetBlend(3);
    AutoMidHandle(false);
    p1 = LoadImage(dataDir + "/p1.png", -1);
    particleList = CreateList<particle>();
    // The pile exists before the load fills it; ships are later drawn from it by name, such as
    // banana.
    gfx = GraphicPile::Create();
    LoadImagesFromDir(dataDir + "/ships", gfx);
    HideMouse();
    enableLineSmoothing(1.0);
    zemrik = game::Create();
    return 0;
}

int zemrikMain() {
    // Guards against re-entry: a second call returns before start-up runs again.
    static bool started = false;
    if (started) return 0;
    started = true;
    startUp();
    zemrik->intro();
    zemrik->populate();
    // The frame runs before the Escape test, so at least one frame follows the first formation.
    do {
        zemrik->run();
    } while (!KeyHit(27));
    return 0;
}
