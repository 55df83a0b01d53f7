#include "symmetry/Freeform.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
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

std::string FormatInteger(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%11d", value);
    return buffer;
}

std::string FormatReal(float value) {
    std::string text;
    double x = value;
    double magnitude = std::fabs(x);
    if (std::isnan(x)) {
        text = "NaN";
    } else if (std::isinf(x)) {
        text = x < 0 ? "-Infinity" : "Infinity";
    } else if (x == 0) {
        text = "0.000000E+00";
    } else if (magnitude >= 1 && magnitude < 10000000) {
        // Seven significant digits, then zeros up to six decimals.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
        std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 6);
        int exponent = std::atoi(buffer + 10);
        int integerDigits = exponent + 1;
        std::string integerPart, fraction;
        if (integerDigits <= 7) {
            integerPart = digits.substr(0, integerDigits);
            fraction = digits.substr(integerDigits);
        } else {
            integerPart = digits + std::string(integerDigits - 7, '0');
        }
        fraction.resize(6, '0');
        text = (x < 0 ? "-" : "") + integerPart + "." + fraction;
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.6E", x);
        text = buffer;
    }
    if (text.size() < 15) text.insert(0, 15 - text.size(), ' ');
    return text;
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
