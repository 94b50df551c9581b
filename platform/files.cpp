#include "platform/files.h"

#include <dirent.h> // Required for: opendir, readdir (listing in the system's order)

std::vector<std::string> LoadDir(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(dir);
    return names;
}

std::string StripAll(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::shared_ptr<TStream> CreateFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w+b");
    if (!f) return nullptr;
    return std::make_shared<FileStream>(f);
}

std::shared_ptr<TStream> OpenFile(const std::string& path, bool read, bool write) {
    const char* mode = read && write ? "r+b" : write ? "r+b" : "rb";
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f) return nullptr;
    return std::make_shared<FileStream>(f);
}

std::string ReadLine(TStream& s) {
    std::string line;
    char c;
    while (s.read(&c, 1) == 1) {
        if (c == '\n' || c == '\0') break;
        if (c != '\r') line += c;
    }
    return line;
}

void WriteLine(TStream& s, const std::string& line) {
    std::string bytes = line + "\r\n";
    s.write(bytes.data(), bytes.size());
}

bool Eof(TStream& s) {
    return s.eof();
}

void CloseFile(TStream& s) {
    s.close();
}
