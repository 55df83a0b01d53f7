#include "symmetry/Freeform.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace orbanex {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool parseInteger(const std::string& token, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i == token.size()) return false;
    long long v = 0;
    for (; i < token.size(); ++i) {
        if (!isDigit(token[i])) return false;
        v = v * 10 + (token[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

// Optionally signed decimal number with an optional exponent (E or D).
bool parseReal(const std::string& token, float& value) {
    std::string s;
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) s += token[i++];
    int digits = 0;
    while (i < token.size() && isDigit(token[i])) s += token[i++], ++digits;
    if (i < token.size() && token[i] == '.') {
        s += token[i++];
        while (i < token.size() && isDigit(token[i])) s += token[i++], ++digits;
    }
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
        s += 'E';
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) s += token[i++];
        int expDigits = 0;
        while (i < token.size() && isDigit(token[i])) s += token[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != token.size()) return false;
    errno = 0;
    float v = std::strtof(s.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace

FreeformReader::FreeformReader(std::string text) : text_(std::move(text)) {}

std::string_view FreeformReader::currentLine() const {
    if (pos_ >= text_.size()) return {};
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    std::size_t stop = end;
    if (stop > pos_ && text_[stop - 1] == '\r') --stop;
    return std::string_view(text_).substr(pos_, stop - pos_);
}

void FreeformReader::skipLine() {
    if (pos_ >= text_.size()) return;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) {
        pos_ = text_.size();
    } else {
        pos_ = end + 1;
        ++line_;
    }
}

void FreeformReader::beginRead() {
    slashSeen_ = false;
    failed_ = false;
    afterValue_ = false;
    repeatLeft_ = 0;
}

void FreeformReader::endRead() {
    // The rest of the last line used is skipped: the next read starts on a new line.
    skipLine();
    repeatLeft_ = 0;
}

bool FreeformReader::skipSeparators() {
    for (;;) {
        while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == '\n')) {
            if (text_[pos_] == '\n') {
                // A line end inside a read: the read goes on on the next line.
                if (pos_ + 1 >= text_.size()) {
                    pos_ = text_.size();
                    return false;
                }
                ++line_;
            }
            ++pos_;
        }
        if (pos_ >= text_.size()) return false;
        if (text_[pos_] == ',' && afterValue_) {
            ++pos_;
            afterValue_ = false;
            continue;
        }
        return true;
    }
}

bool FreeformReader::nextValue(std::string& token, bool& null, bool text) {
    null = false;
    if (repeatLeft_ > 0) {
        --repeatLeft_;
        token = repeatToken_;
        null = repeatNull_;
        return true;
    }
    if (slashSeen_) {
        null = true;
        return true;
    }
    if (!skipSeparators()) return false;
    valueLine_ = line_;
    char c = text_[pos_];
    if (c == ',') {  // an empty place between two commas
        ++pos_;
        null = true;
        return true;
    }
    if (c == '/') {
        ++pos_;
        slashSeen_ = true;
        null = true;
        return true;
    }
    token.clear();
    if (text && (c == '\'' || c == '"')) {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') {
            if (text_[pos_] == c) {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {
                    token += c;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            token += text_[pos_++];
        }
        afterValue_ = true;
        return true;
    }
    while (pos_ < text_.size() && !endsValue(text_[pos_])) token += text_[pos_++];
    afterValue_ = true;
    // r*v: r repetitions of v; r* alone: r items left unchanged.
    std::size_t star = token.find('*');
    if (star != std::string::npos && star > 0) {
        int count = 0;
        std::string digits = token.substr(0, star);
        bool allDigits = true;
        for (char d : digits) allDigits = allDigits && isDigit(d);
        if (allDigits && parseInteger(digits, count) && count > 0) {
            repeatToken_ = token.substr(star + 1);
            repeatNull_ = repeatToken_.empty();
            if (!repeatNull_ && text && (repeatToken_[0] == '\'' || repeatToken_[0] == '"') &&
                repeatToken_.size() >= 2 && repeatToken_.back() == repeatToken_[0])
                repeatToken_ = repeatToken_.substr(1, repeatToken_.size() - 2);
            repeatLeft_ = count - 1;
            token = repeatToken_;
            null = repeatNull_;
        }
    }
    return true;
}

bool FreeformReader::readItem(int& value) {
    if (failed_) return false;
    std::string token;
    bool null = false;
    if (!nextValue(token, null, false) || (!null && !parseInteger(token, value))) failed_ = true;
    return !failed_;
}

bool FreeformReader::readItem(float& value) {
    if (failed_) return false;
    std::string token;
    bool null = false;
    if (!nextValue(token, null, false) || (!null && !parseReal(token, value))) failed_ = true;
    return !failed_;
}

bool FreeformReader::readItem(TextItem item) {
    if (failed_) return false;
    std::string token;
    bool null = false;
    if (!nextValue(token, null, true)) {
        failed_ = true;
        return false;
    }
    if (!null) item.value = token.substr(0, static_cast<std::size_t>(item.length < 0 ? 0 : item.length));
    return true;
}

bool FreeformReader::readItem(std::span<int> values) {
    for (int& v : values)
        if (!readItem(v)) return false;
    return true;
}

bool FreeformReader::readItem(std::span<float> values) {
    for (float& v : values)
        if (!readItem(v)) return false;
    return true;
}

namespace {

// text right-aligned in a field of `width` characters (a longer text as it stands).
std::string RightAligned(std::string_view text, std::size_t width) {
    std::string field;
    field.reserve(std::max(width, text.size()));
    if (text.size() < width) field.assign(width - text.size(), ' ');
    field += text;
    return field;
}

// x in scientific notation with six decimals ("d.ddddddE+xx", two exponent digits at least).
std::string_view Scientific(double x, char (&buffer)[40]) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 6);
    for (char* c = buffer; c != result.ptr; ++c)
        if (*c == 'e') *c = 'E';
    return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace

std::string FormatInteger(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return RightAligned(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), 11);
}

std::string FormatReal(float value) {
    const double x = value;
    const double magnitude = std::fabs(x);
    char buffer[40];
    if (std::isnan(x)) return RightAligned("NaN", 15);
    if (std::isinf(x)) return RightAligned(x < 0 ? "-Infinity" : "Infinity", 15);
    if (x == 0) return RightAligned("0.000000E+00", 15);
    if (!(magnitude >= 1 && magnitude < 10000000)) return RightAligned(Scientific(x, buffer), 15);
    // Fixed notation: the seven significant digits, then zeros up to six decimals.
    const std::string_view sci = Scientific(magnitude, buffer);  // "d.ddddddE+xx"
    const std::string digits = std::string(1, sci[0]) + std::string(sci.substr(2, 6));
    const std::size_t integerDigits = static_cast<std::size_t>((sci[10] - '0') * 10 + (sci[11] - '0')) + 1;
    std::string text = x < 0 ? "-" : "";
    if (integerDigits <= digits.size()) {
        text += digits.substr(0, integerDigits);
        text += '.';
        text += digits.substr(integerDigits);
        text.append(6 - (digits.size() - integerDigits), '0');
    } else {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
        text += ".000000";
    }
    return RightAligned(text, 15);
}

namespace {
constexpr std::size_t kRecordWidth = 80;
}

void FreeformWriter::numeric(const std::string& field) {
    std::string item = " " + field;
    if (any_ && line_.size() + item.size() > kRecordWidth) {
        done_ += line_ + "\r\n";
        line_.clear();
    }
    line_ += item;
    any_ = true;
}

FreeformWriter& FreeformWriter::integer(int value) {
    numeric(FormatInteger(value));
    return *this;
}

FreeformWriter& FreeformWriter::real(float value) {
    numeric(FormatReal(value));
    return *this;
}

FreeformWriter& FreeformWriter::integers(std::span<const int> values) {
    for (int v : values) integer(v);
    return *this;
}

FreeformWriter& FreeformWriter::text(std::string_view value) {
    // The separating blank; on a full line it becomes the blank that begins the continuation.
    if (line_.size() >= kRecordWidth) done_ += line_ + "\r\n", line_.clear();
    line_ += ' ';
    for (char c : value) {
        if (line_.size() >= kRecordWidth) {
            done_ += line_ + "\r\n";
            line_ = " ";
        }
        line_ += c;
    }
    any_ = true;
    return *this;
}

std::string FreeformWriter::str() const {
    if (!any_) return " \r\n";
    return done_ + line_ + "\r\n";
}

}  // namespace orbanex
