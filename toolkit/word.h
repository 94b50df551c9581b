// Splitting a line of text into fields.
#pragma once

#include <string>

// Field `index` (from 1) of `text` cut at each `sep`; the empty text for index 0, past the last
// field, or outside 1 to 99. Only the first 99 fields are kept; the rest are dropped.
std::string word(const std::string& text, const std::string& sep, int index);
