#pragma once
// Number conversion and fixed-column text of the model folder format.
#include <cmath>
#include <string>
#include <string_view>

namespace modelfolder {

// Decimal digits after optional leading blanks and an optional sign; nothing after them.
// Anything else (empty, trailing blanks, out of 32-bit range) throws Error with
// "'%s' is not a valid integer value".
int StrToInt(std::string_view text);

// Leading and trailing blanks, an optional sign, digits with a decimal point, an optional
// exponent. The point is always accepted, whatever the locale; `alsoSeparator` (the user's
// locale separator, e.g. ',') is accepted as well when given. Throws Error with
// "'%s' is not a valid floating point value".
double StrToFloat(std::string_view text, char alsoSeparator = '.');

// Right-aligned in `width` characters; a longer text is kept whole.
std::string FormatInt(int value, int width);
// Fixed with 4 decimals and a point, right-aligned in 11 characters, never cut. A value that
// rounds to zero is written without a minus sign.
std::string FormatReal(double value);

// Reals have 11 columns: a value fits when it is finite and FormatReal leaves at least one blank
// before it (-9999.9999 to 99999.9999 once rounded to 4 decimals). Orbanex reads the files
// free-form, and only that blank parts a value from the field before; a longer text also moves
// the later fields of its line, so the column readers would read other values.
inline constexpr int RealColumnWidth = 11;
bool FitsRealColumn(double value);
// The same for `value` as PutReal wrote it (`field`, blanks included).
inline bool FitsRealColumn(double value, std::string_view field) {
    return std::isfinite(value) && field.size() == RealColumnWidth && field.front() == ' ';
}

// The same, written at `out`, which has room for kMaxIntText (width up to 12) or kMaxRealText
// characters; the end of what was written is returned.
inline constexpr int kMaxIntText = 16;
inline constexpr int kMaxRealText = 400;
char* PutInt(char* out, int value, int width);
char* PutReal(char* out, double value);

// The same, appended to `out`.
void AppendInt(std::string& out, int value, int width);
void AppendReal(std::string& out, double value);

// The field of `line` from column `column` (counted from 1) for `width` characters; a line that
// ends earlier gives a shorter or empty field.
std::string ColumnField(std::string_view line, int column, int width);
std::string_view ColumnView(std::string_view line, int column, int width);

}  // namespace modelfolder
