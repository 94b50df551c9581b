// Directory listing, bare file names and text files.
#pragma once

#include "platform/stream.h"

#include <memory>
#include <string>
#include <vector>

// Names (without path) of every entry of a folder, hidden ones included, "." and ".." left
// out, in the order the system lists them. A folder that cannot be opened gives an empty list.
std::vector<std::string> LoadDir(const std::string& path);

// The bare name of a path: no folders, no extension.
std::string StripAll(const std::string& path);

// Creates (or empties) a file for writing; nullptr on failure.
std::shared_ptr<TStream> CreateFile(const std::string& path);
// Opens an existing file for reading and/or writing; nullptr on failure.
std::shared_ptr<TStream> OpenFile(const std::string& path, bool read = true, bool write = true);

// One text line: a line feed ends it, carriage returns are dropped, a NUL byte or the end of
// the stream ends it. At the end of the stream, the empty text.
std::string ReadLine(TStream& s);
// The low 8 bits of each character, then CR LF.
void WriteLine(TStream& s, const std::string& line);
bool Eof(TStream& s);
void CloseFile(TStream& s);
