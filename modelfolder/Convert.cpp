#include "modelfolder/Convert.h"

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <string_view>
#include <algorithm>

#include "modelfolder/Error.h"

namespace modelfolder {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int StrToInt(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) throw Error(InvalidIntegerMessage(std::string(text)));
    long long value = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i])) throw Error(InvalidIntegerMessage(std::string(text)));
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) throw Error(InvalidIntegerMessage(std::string(text)));
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) throw Error(InvalidIntegerMessage(std::string(text)));
    return static_cast<int>(value);
}

double StrToFloat(std::string_view text, char alsoSeparator) {
    // Checked here by hand, then converted by from_chars, which never looks at the locale.
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    // The text without blanks and '+', with '.' as separator: never longer than the text.
    char small[64];
    std::string large;
    char* plainBuf = small;
    if (text.size() > sizeof small) {
        large.resize(text.size());
        plainBuf = large.data();
    }
    std::size_t plainLen = 0;
    struct Plain {
        char* buf;
        std::size_t& len;
        Plain& operator+=(char c) {
            buf[len++] = c;
            return *this;
        }
    } plain{plainBuf, plainLen};
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && isDigit(text[i])) {
        plain += text[i++];
        ++digits;
    }
    if (i < n && (text[i] == '.' || text[i] == alsoSeparator)) {
        plain += '.';
        ++i;
        while (i < n && isDigit(text[i])) {
            plain += text[i++];
            ++digits;
        }
    }
    if (digits == 0) throw Error(InvalidFloatMessage(std::string(text)));
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int expDigits = 0;
        while (i < n && isDigit(text[i])) {
            plain += text[i++];
            ++expDigits;
        }
        if (expDigits == 0) throw Error(InvalidFloatMessage(std::string(text)));
    }
    if (i != n) throw Error(InvalidFloatMessage(std::string(text)));
    double value = 0;
    const auto [end, ec] = std::from_chars(plainBuf, plainBuf + plainLen, value);
    if (ec != std::errc() || end != plainBuf + plainLen || !std::isfinite(value))
        throw Error(InvalidFloatMessage(std::string(text)));
    return value;
}

char* PutInt(char* out, int value, int width) {
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    int digits = 1;
    for (unsigned rest = magnitude; rest >= 10; rest /= 10) ++digits;
    const int len = (value < 0) + digits;
    const int total = len < width ? width : len;
    for (int k = 0; k < total - len; ++k) out[k] = ' ';
    char* p = out + total;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) *--p = '-';
    return out + total;
}

char* PutReal(char* out, double value) {
    const double scaled = value * 10000.0;
    if (std::isfinite(value) && std::fabs(scaled) < 1e15 &&
        std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-4) {
        // Away from a tie the product rounds as the decimal value does, so the digits can be
        // had from one integer. A value that rounds to zero from below is written as zero.
        const long long units = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
        unsigned long long magnitude = units < 0 ? 0ull - static_cast<unsigned long long>(units)
                                                 : static_cast<unsigned long long>(units);
        int intDigits = 1;
        for (unsigned long long whole = magnitude / 10000; whole >= 10; whole /= 10) ++intDigits;
        const int len = (units < 0) + intDigits + 5;
        const int width = len < 11 ? 11 : len;
        for (int k = 0; k < width - len; ++k) out[k] = ' ';
        char* p = out + width;
        auto pair = [&p](unsigned v) {  // two digits of v < 100
            *--p = static_cast<char>('0' + v % 10);
            *--p = static_cast<char>('0' + v / 10);
        };
        unsigned long long whole = magnitude / 10000;
        const unsigned fraction = static_cast<unsigned>(magnitude - whole * 10000);
        pair(fraction % 100);
        pair(fraction / 100);
        *--p = '.';
        while (whole >= 100) {
            pair(static_cast<unsigned>(whole % 100));
            whole /= 100;
        }
        if (whole >= 10) pair(static_cast<unsigned>(whole));
        else *--p = static_cast<char>('0' + whole);
        if (units < 0) *--p = '-';
        return out + width;
    }
    char tmp[360];
    int len = 0;
    if (std::isnan(value)) {
        len = 3;
        std::memcpy(tmp, "NAN", 3);
    } else if (std::isinf(value)) {
        len = value < 0 ? 4 : 3;
        std::memcpy(tmp, value < 0 ? "-INF" : "INF", static_cast<std::size_t>(len));
    } else {
        const auto res = std::to_chars(tmp, tmp + sizeof tmp, value, std::chars_format::fixed, 4);
        len = static_cast<int>(res.ptr - tmp);
        if (len == 7 && std::string_view(tmp, 7) == "-0.0000") {
            std::memmove(tmp, tmp + 1, 6);
            len = 6;
        }
    }
    for (int pad = 11 - len; pad > 0; --pad) *out++ = ' ';
    std::memcpy(out, tmp, static_cast<std::size_t>(len));
    return out + len;
}

bool FitsRealColumn(double value) {
    char buf[kMaxRealText];
    return FitsRealColumn(value, std::string_view(buf, static_cast<std::size_t>(PutReal(buf, value) - buf)));
}

void AppendInt(std::string& out, int value, int width) {
    char buf[kMaxIntText];
    char* const end = PutInt(buf, value, 0);
    if (end - buf < width) out.append(static_cast<std::size_t>(width - (end - buf)), ' ');
    out.append(buf, end);
}

void AppendReal(std::string& out, double value) {
    char buf[kMaxRealText];
    out.append(buf, PutReal(buf, value));
}

std::string FormatInt(int value, int width) {
    std::string out;
    AppendInt(out, value, width);
    return out;
}

std::string FormatReal(double value) {
    std::string out;
    AppendReal(out, value);
    return out;
}

std::string_view ColumnView(std::string_view line, int column, int width) {
    const std::size_t start = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
    if (start >= line.size() || width <= 0) return {};
    return line.substr(start, static_cast<std::size_t>(width));
}

std::string ColumnField(std::string_view line, int column, int width) {
    return std::string(ColumnView(line, column, width));
}

}  // namespace modelfolder
