// Heap allocations made by the program so far, counted by a replaced global operator new.
// Link alloc_count.cpp into the executable for the count to be kept.
#pragma once

#include <cstdint>

uint64_t AllocationCount();
