// A ring-shaped burst of red-to-yellow particles.
#pragma once

// Throws 361 additive particles outward from (x, y), one per whole degree from 0 to 360.
// Returns 0.
int bigBoom(int x, int y);
