// The program's start-up and its outermost loop.
#pragma once

#include <array>
#include <string>

// Key names by key code; filled at start-up and read by nothing else.
extern std::array<std::string, 300> keyNames;

// Fills keyNames from the fixed table of key names.
void readKeyNames();

// Everything before the title screen: random seed, key names, window, resting drawing state,
// particle sprite and list, the picture pile from `dataDir`/ships, and the game object.
int startUp(const std::string& dataDir = "Data");

// The whole program, run once: start-up, title screen, the first formation, then frames until
// Escape is hit. Later calls return 0 at once.
int zemrikMain();
