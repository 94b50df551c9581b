// Counts the calls that make OpenGL draw (glBegin, glDrawArrays, glMultiDrawArrays,
// glDrawRangeElements), through the linker's --wrap on the program that links this file (see
// CMakeLists.txt); nothing in the platform changes.
#pragma once

#include <cstdint>

uint64_t GLDrawCalls();
