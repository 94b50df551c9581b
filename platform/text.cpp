#include "platform/text.h"

#include <charconv> // Required for: std::from_chars (locale-independent reals)
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h> // Required for: newlocale, uselocale, strtod_l (numbers in the C locale)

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
    // Positions before 1 hold nothing: they use up part of the count.
    long long first = static_cast<long long>(pos) - 1;
    long long size = static_cast<long long>(s.size());
    long long last = n < 0 ? size : first + n;
    if (first < 0) first = 0;
    if (last > size) last = size;
    if (first >= last) return {};
    return s.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

std::string IntToText(long long value) {
    return std::to_string(value);
}

namespace {
// The C locale: numbers are written and read with a decimal point whatever locale the host
// program set, so text written under one locale reads back the same under another.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}
} // namespace

std::string RealToText(double value) {
    char buf[512]; // %#.17lg needs at most about 25 characters; room to spare
    const locale_t previous = uselocale(cLocale());
    std::snprintf(buf, sizeof buf, "%#.17lg", value);
    uselocale(previous);
    return buf;
}

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

int TextToInt(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n && isSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    if (i < n && (s[i] == '$' || s[i] == '%')) {
        // Hexadecimal and binary give a 32-bit pattern: $FFFFFFFF is -1.
        unsigned base = s[i++] == '$' ? 16 : 2;
        uint32_t bits = 0;
        for (; i < n; ++i) {
            int d = hexValue(s[i]);
            if (d < 0 || unsigned(d) >= base) break;
            bits = bits * base + unsigned(d);
        }
        if (negative) bits = 0u - bits;
        return static_cast<int>(bits);
    }

    // Decimal saturates at the ends of the int range rather than wrapping.
    long long value = 0;
    for (; i < n && isDigit(s[i]); ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

double TextToReal(const std::string& s) {
    // Accepts white space, a sign, digits with an optional point and an optional exponent, up
    // to the first character that does not fit. No hexadecimal, "inf" or "nan" forms.
    size_t i = 0, n = s.size();
    while (i < n && isSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t start = i;
    size_t digits = 0;
    while (i < n && isDigit(s[i]))
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond double range: strtod rounds to infinity, zero or a denormal as it should.
        std::string digitsOnly(s, start, i - start);
        value = strtod_l(digitsOnly.c_str(), nullptr, cLocale());
    }
    (void)end;
    return negative ? -value : value;
}
