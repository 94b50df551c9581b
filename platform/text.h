// Text helpers (positions count from 1) and conversions between text and numbers.
#pragma once

#include <string>

// Position of `sub` in `s` searching from `start`, or 0 when absent.
int Instr(const std::string& s, const std::string& sub, int start = 1);
// The first n characters.
std::string Left(const std::string& s, int n);
// n characters from position pos; n < 0 means to the end.
std::string Mid(const std::string& s, int pos, int n = -1);

// Plain decimal.
std::string IntToText(long long value);
// 17 significant digits, keeping the point and trailing zeros.
std::string RealToText(double value);

// Lenient readers: leading white space, optional sign, `$` hex or `%` binary for integers;
// text that is not a number gives 0.
int TextToInt(const std::string& s);
double TextToReal(const std::string& s);
