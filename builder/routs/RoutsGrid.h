#pragma once
// A hash grid over atom positions, for the searches that look only at nearby atoms, and a key
// for an unordered atom pair.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modelfolder/Geometry.h"

struct GridKey {
    std::int64_t x, y, z;
    bool operator==(const GridKey&) const = default;
    GridKey shifted(int dx, int dy, int dz) const { return {x + dx, y + dy, z + dz}; }
};

struct GridKeyHash {
    std::size_t operator()(const GridKey& k) const {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(k.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.z) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// Cells of atom indexes, each in ascending order when the atoms are added in that order.
using GridCells = std::unordered_map<GridKey, std::vector<int>, GridKeyHash>;

// Calls fn(index) for the atoms of the 27 cells around and at `key`, cell by cell.
template <typename Fn>
void ForEachNearbyAtom(const GridCells& cells, const GridKey& key, Fn fn) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                const auto it = cells.find(key.shifted(dx, dy, dz));
                if (it != cells.end())
                    for (int j : it->second) fn(j);
            }
}

// The cell of point p for cells of edge `cell`; false for a point too far out (or not finite).
inline bool GridKeyOf(const modelfolder::Vector& p, double cell, GridKey& key) {
    constexpr double Limit = 1.0e12;
    for (double v : p)
        if (!(std::fabs(v) < Limit)) return false;
    key = GridKey{static_cast<std::int64_t>(std::floor(p[0] / cell)),
                  static_cast<std::int64_t>(std::floor(p[1] / cell)),
                  static_cast<std::int64_t>(std::floor(p[2] / cell))};
    return true;
}

// The same key for (a, b) and (b, a).
inline std::uint64_t AtomPairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}
