// Fuzz target: Fusolet's reading of the join recipe "ToJoin.txt" on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "joiner/routs/Routs.h"
#include "modelfolder/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Lines as a string list loads them: split at CR, LF or CR LF; a NUL ends the text.
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (std::size_t i = 0; i < size && data[i] != 0; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            pending = false;
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending) lines.push_back(line);

    joiner::RecipeFields fields;
    try {
        joiner::ReadRecipeLines(lines, fields);
    } catch (const modelfolder::Error&) {
    }
    if (fields.texts.size() > 10) __builtin_trap();
    joiner::ClearRouts();
    return 0;
}
