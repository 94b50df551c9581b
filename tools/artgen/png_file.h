// Writing a canvas as an 8-bit RGBA PNG file.
#pragma once

#include "tools/artgen/canvas.h"

#include <string>

// Throws std::runtime_error when the file cannot be written.
void writePng(const Canvas& canvas, const std::string& path);
