// A colour picker of three vertical bars (red, green, blue) driven by the mouse position.
// x, y is the top-left corner of the red bar, size the width of all three bars, h their height.
// The top of a bar stands for 255, the row y + h for 0.
#pragma once

// Draws the bars and a black marker across each at the height of r, g and b.
// Leaves the colour black and the line width 2.0.
int DrawColorPicker(int x, int y, int size, int h, float r, float g, float b);

// The value under the mouse when it is over that bar, otherwise `current`.
int ColorPickerSelectRed(int x, int y, int size, int h, int current);
int ColorPickerSelectGreen(int x, int y, int size, int h, int current);
int ColorPickerSelectBlue(int x, int y, int size, int h, int current);
