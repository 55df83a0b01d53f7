#pragma once
// The coordinates that can be the image of a bond, angle or out-of-plane row, found by its atoms.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "symmetry/AtomRow.h"

namespace orbanex {

// The coordinates that can match an image of a bond, angle or out-of-plane row: those with the
// same centre atom and the same atoms {1, 3, 4} (the three ways of matching all keep that set),
// in increasing order. Two-plane rows match no such image.
class CandidateIndex {
public:
    explicit CandidateIndex(const std::vector<AtomRow>& rows) {
        for (int j = 1; j < static_cast<int>(rows.size()); ++j)
            if (!IsTwoPlaneRow(rows[j]))
                entries_.push_back({Key(rows[j][2], rows[j][1], rows[j][3], rows[j][4]), j});
        std::sort(entries_.begin(), entries_.end());
        // An open-addressed table from each key to its run of entries.
        std::size_t capacity = 16;
        while (capacity < 2 * entries_.size()) capacity *= 2;
        slots_.assign(capacity, Slot{});
        for (std::size_t begin = 0; begin < entries_.size();) {
            std::size_t end = begin + 1;
            while (end < entries_.size() && entries_[end].first == entries_[begin].first) ++end;
            std::size_t slot = Spread(entries_[begin].first) & (capacity - 1);
            while (slots_[slot].end != 0) slot = (slot + 1) & (capacity - 1);
            slots_[slot] =
                Slot{entries_[begin].first, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
            begin = end;
        }
    }
    // The candidates in increasing order (key, coordinate); none when no coordinate has the key.
    std::span<const std::pair<std::uint64_t, int>> find(const AtomRow& image) const {
        const std::uint64_t key = Key(image[2], image[1], image[3], image[4]);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = Spread(key) & mask; slots_[slot].end != 0; slot = (slot + 1) & mask)
            if (slots_[slot].key == key)
                return {entries_.data() + slots_[slot].begin, slots_[slot].end - slots_[slot].begin};
        return {};
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t begin = 0, end = 0;  // end 0: a free slot
    };
    static std::uint64_t Key(int centre, int a, int b, int c) {
        if (a > b) std::swap(a, b);
        if (b > c) std::swap(b, c);
        if (a > b) std::swap(a, b);
        std::uint64_t h = 1469598103934665603ull;
        for (int v : {centre, a, b, c}) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
        return h;
    }
    static std::size_t Spread(std::uint64_t key) { return static_cast<std::size_t>(key ^ (key >> 31)); }
    std::vector<std::pair<std::uint64_t, int>> entries_;  // (key, coordinate), ordered
    std::vector<Slot> slots_;
};

}  // namespace orbanex
