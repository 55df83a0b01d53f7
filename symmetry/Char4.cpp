#include "symmetry/Char4.h"

#include <cstring>

namespace orbanex {

Label4 Char4(const std::int32_t& word) {
    Label4 label;
    std::memcpy(label.data(), &word, 4);
    return label;
}

std::int32_t Word4(std::string_view text) {
    const Label4 label = ToLabel4(text);
    std::int32_t word;
    std::memcpy(&word, label.data(), 4);
    return word;
}

}  // namespace orbanex
