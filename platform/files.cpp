#include "platform/files.h"

#include <dirent.h>   // Required for: opendir, readdir (listing in the system's order)
#include <fcntl.h>    // Required for: open without truncation
#include <sys/stat.h> // Required for: fstat (folders are not files)
#include <unistd.h>   // Required for: close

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
    // A backslash counts as a folder separator, as on the systems that use it.
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

namespace {
// Wraps an open descriptor of a regular file (or device) in a stream; folders are refused.
std::shared_ptr<TStream> streamOf(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, mode);
    if (!f) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<FileStream>(f);
}
} // namespace

std::shared_ptr<TStream> CreateFile(const std::string& path) {
    // Emptied in place, never removed: a device or pipe stays what it is, and other names
    // (hard links) of the same file see the new content.
    return streamOf(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), "w+b");
}

std::shared_ptr<TStream> OpenFile(const std::string& path, bool read, bool write) {
    if (!read && !write) return nullptr;
    int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    // fdopen's modes below never truncate: the file keeps its content.
    const char* mode = read && write ? "r+b" : write ? "wb" : "rb";
    return streamOf(open(path.c_str(), flags | O_CLOEXEC), mode);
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
    // Characters are bytes here, so each keeps its low 8 bits as it is.
    std::string bytes = line + "\r\n";
    s.write(bytes.data(), bytes.size());
}

bool Eof(TStream& s) {
    return s.eof();
}

void CloseFile(TStream& s) {
    s.close();
}
