#include "modelfolder/Convert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <algorithm>

#include "modelfolder/Error.h"

namespace modelfolder {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int StrToInt(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) throw Error(InvalidIntegerMessage(text));
    long long value = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i])) throw Error(InvalidIntegerMessage(text));
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) throw Error(InvalidIntegerMessage(text));
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) throw Error(InvalidIntegerMessage(text));
    return static_cast<int>(value);
}

double StrToFloat(const std::string& text, char alsoSeparator) {
    // Checked here by hand, then converted by from_chars, which never looks at the locale.
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    std::string plain;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && isDigit(text[i])) { plain += text[i++]; ++digits; }
    if (i < n && (text[i] == '.' || text[i] == alsoSeparator)) {
        plain += '.';
        ++i;
        while (i < n && isDigit(text[i])) { plain += text[i++]; ++digits; }
    }
    if (digits == 0) throw Error(InvalidFloatMessage(text));
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int expDigits = 0;
        while (i < n && isDigit(text[i])) { plain += text[i++]; ++expDigits; }
        if (expDigits == 0) throw Error(InvalidFloatMessage(text));
    }
    if (i != n) throw Error(InvalidFloatMessage(text));
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        throw Error(InvalidFloatMessage(text));
    return value;
}

void AppendInt(std::string& out, int value, int width) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    const int len = static_cast<int>(res.ptr - buf);
    if (len < width) out.append(static_cast<std::size_t>(width - len), ' ');
    out.append(buf, res.ptr);
}

void AppendReal(std::string& out, double value) {
    char buf[400];
    int len = 0;
    if (std::isnan(value)) {
        len = 3;
        std::copy_n("NAN", 3, buf);
    } else if (std::isinf(value)) {
        len = value < 0 ? 4 : 3;
        std::copy_n(value < 0 ? "-INF" : "INF", len, buf);
    } else {
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
        len = static_cast<int>(res.ptr - buf);
        // A value that rounds to zero from below is written as zero.
        if (len == 7 && std::string_view(buf, 7) == "-0.0000") {
            std::copy_n(buf + 1, 6, buf);
            len = 6;
        }
    }
    if (len < 11) out.append(static_cast<std::size_t>(11 - len), ' ');
    out.append(buf, static_cast<std::size_t>(len));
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

std::string ColumnField(const std::string& line, int column, int width) {
    const std::size_t start = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
    if (start >= line.size() || width <= 0) return {};
    return line.substr(start, static_cast<std::size_t>(width));
}

}  // namespace modelfolder
