#include "platform/text.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int Instr(const std::string& s, const std::string& sub, int start) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > s.size()) return 0;
    size_t at = s.find(sub, static_cast<size_t>(start - 1));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Left(const std::string& s, int n) {
    if (n <= 0) return {};
    return s.substr(0, static_cast<size_t>(n));
}

std::string Mid(const std::string& s, int pos, int n) {
    // Characters before position 1 do not exist: they shorten the count.
    long long first = pos - 1;
    long long last = n < 0 ? static_cast<long long>(s.size()) : first + n;
    if (first < 0) first = 0;
    if (last > static_cast<long long>(s.size())) last = static_cast<long long>(s.size());
    if (first >= last) return {};
    return s.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

std::string IntToText(long long value) {
    return std::to_string(value);
}

std::string RealToText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.17lg", value);
    return buf;
}

int TextToInt(const std::string& s) {
    return std::atoi(s.c_str());
}

double TextToReal(const std::string& s) {
    return std::atof(s.c_str());
}
