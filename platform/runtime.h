// Console output and ending the program.
#pragma once

#include <string>

// Writes the message to standard error exactly (no line end) and exits with status 255.
[[noreturn]] void RuntimeError(const std::string& message);
// Writes the text and CR LF to standard output, flushed.
void Print(const std::string& text);
// Ends the program with status 0.
[[noreturn]] void End();
