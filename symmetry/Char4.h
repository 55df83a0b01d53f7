#pragma once
// Four-character table cells kept as 4-byte words, and their characters.
#include <cstdint>
#include <string_view>

#include "symmetry/GenInf.h"

namespace orbanex {

// The four characters of a 4-byte word, first byte first.
Label4 Char4(const std::int32_t& word);

// The word whose bytes are the first four characters of text (blank-padded), first byte first.
std::int32_t Word4(std::string_view text);

}  // namespace orbanex
