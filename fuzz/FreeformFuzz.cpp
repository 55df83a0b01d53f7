// Fuzz target: the free-form reader of the analyser on arbitrary file text, and the writer on
// whatever texts and numbers it reads.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "symmetry/Freeform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    orbanex::FreeformReader reader(text);
    orbanex::FreeformWriter writer;
    int atoms[6] = {};
    float reals[18] = {};
    std::string name;
    // Reads as the analyser makes them, in turn, until the text is used up.
    for (int step = 0; !reader.atEnd() && step < 10000; ++step) {
        switch (step % 4) {
        case 0:
            if (reader.read(orbanex::TextItem{name, 140})) writer.text(name);
            break;
        case 1:
            if (reader.read(std::span<int>(atoms, 7 - 2 * (step % 3) - 1), std::span<float>(reals, 18)))
                writer.integer(atoms[0]).real(reals[17]);
            break;
        case 2:
            reader.read(reals[0], reals[1], reals[2]);
            writer.real(reals[0]);
            break;
        default:
            (void)reader.currentLine();
            reader.skipLine();
            break;
        }
    }
    std::string record = writer.str();
    // Every line of a record is at most 80 characters.
    std::size_t start = 0;
    while (start < record.size()) {
        std::size_t end = record.find("\r\n", start);
        if (end == std::string::npos || end - start > 80) __builtin_trap();
        start = end + 2;
    }
    return 0;
}
