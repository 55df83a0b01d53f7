#pragma once
// Free-form (list-directed) reading and writing of the model files.
//
// Reading: values one after another, separated by blanks, tabs, one comma or a line end; r*v
// repeats v r times, r* and an empty place between two commas leave their item unchanged, a
// slash ends the read with the remaining items unchanged. One read takes as many lines as it
// needs; the rest of the last line used is skipped. Items read before a failure keep their
// new values.
//
// Writing: every record starts with a blank; integers fill 12 columns, reals 16 columns with
// seven significant digits, texts are written as they stand; records are cut into lines of at
// most 80 characters, each ending with CR LF.
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace orbanex {

// A text item of a read: at most `length` characters are kept, the rest of the field is blanks.
struct TextItem {
    std::string& value;
    int length = 140;
};

class FreeformReader {
public:
    FreeformReader() = default;
    explicit FreeformReader(std::string text);

    // One read statement. Items: int&, float&, TextItem, std::span<int>, std::span<float>.
    // Returns false on a value that is not a number where one is expected, or on the end of
    // the text before all items are read.
    template <class... Items>
    bool read(Items&&... items) {
        beginRead();
        bool ok = (readItem(std::forward<Items>(items)) && ...);
        endRead();
        return ok;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // Length of the whole text.
    std::size_t size() const { return text_.size(); }
    // The current line without its line end, and the step past it (for readers that look at
    // a line's columns before deciding how to read it).
    std::string_view currentLine() const;
    void skipLine();
    // Number (from 1) of the line the next read begins on.
    int lineNumber() const { return line_; }
    // Number of the line on which the last value was found.
    int lastValueLine() const { return valueLine_; }

private:
    enum class Kind { Integer, Real, Text };
    void beginRead();
    void endRead();
    bool readItem(int& value);
    bool readItem(float& value);
    bool readItem(TextItem item);
    bool readItem(std::span<int> values);
    bool readItem(std::span<float> values);
    // Finds the next value for one item: returns false at a failure; sets `null` for an item
    // that keeps its value; `token` receives the value's text otherwise.
    bool nextValue(std::string& token, bool& null, bool text);
    bool skipSeparators();

    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int valueLine_ = 0;
    bool slashSeen_ = false;
    bool afterValue_ = false;
    bool failed_ = false;
    int repeatLeft_ = 0;
    bool repeatNull_ = false;
    std::string repeatToken_;
};

// The text of one value as the writer puts it, without the separating blank.
std::string FormatInteger(int value);  // right-aligned in 11 columns
std::string FormatReal(float value);   // right-aligned in 15 columns, 7 significant digits

// Builds one free-form record. Lines end with CR LF.
class FreeformWriter {
public:
    FreeformWriter& integer(int value);
    FreeformWriter& real(float value);
    FreeformWriter& text(std::string_view value);
    FreeformWriter& integers(std::span<const int> values);
    // The record's lines, each ended by CR LF; a record without items is one blank line.
    std::string str() const;

private:
    void numeric(const std::string& field);
    std::string done_;  // finished lines
    std::string line_;  // the open line, without its line end
    bool any_ = false;
};

// One free-form record of the given items (int, float, or anything convertible to string_view).
template <class... Items>
std::string FreeformRecord(const Items&... items) {
    FreeformWriter writer;
    auto add = [&writer](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, int>) writer.integer(item);
        else if constexpr (std::is_same_v<T, float>) writer.real(item);
        else writer.text(std::string_view(item));
    };
    (add(items), ...);
    return writer.str();
}

}  // namespace orbanex
