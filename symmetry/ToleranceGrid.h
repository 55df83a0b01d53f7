#pragma once
// Buckets of numbered points for searches within a small tolerance: a point's bucket is the cell of
// a grid that holds it, in D dimensions (positions, masses, radii). A search visits only the cells
// that can hold a point within reach of the query, so it finds the same points as a pass over all
// of them, in time that does not grow with the number of points far away.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace orbanex {

template <int D>
class ToleranceGrid {
public:
    using Point = std::array<float, D>;

    // cell: the edge of a cell in every dimension; reach: how far from a query a point may lie in
    // each dimension and still be visited (the tolerance with a margin for rounding).
    ToleranceGrid(float cell, float reach) : cell_(cell), reach_(reach) {}

    // Puts points 1 .. n, point(i) giving the coordinates of point i.
    template <class PointOf>
    void build(int n, PointOf point) {
        std::vector<Point> points(static_cast<std::size_t>(n));
        std::vector<Key> keys(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) {
            points[static_cast<std::size_t>(i - 1)] = point(i);
            keys[static_cast<std::size_t>(i - 1)] = keyOf(points[static_cast<std::size_t>(i - 1)], 0.0f);
        }
        numbers_.resize(static_cast<std::size_t>(n));
        std::iota(numbers_.begin(), numbers_.end(), 1);
        // Points of one cell together, in increasing number within it.
        std::sort(numbers_.begin(), numbers_.end(),
                  [&keys](int a, int b) { return std::tie(keys[a - 1], a) < std::tie(keys[b - 1], b); });
        points_.resize(static_cast<std::size_t>(n));
        for (std::size_t k = 0; k < numbers_.size(); ++k)
            points_[k] = points[static_cast<std::size_t>(numbers_[k] - 1)];
        std::size_t capacity = 16;
        while (capacity < 2 * static_cast<std::size_t>(n)) capacity *= 2;
        slots_.assign(capacity, Slot{});
        for (std::size_t begin = 0; begin < numbers_.size();) {
            const Key& key = keys[static_cast<std::size_t>(numbers_[begin] - 1)];
            std::size_t end = begin + 1;
            while (end < numbers_.size() && keys[static_cast<std::size_t>(numbers_[end] - 1)] == key) ++end;
            std::size_t s = hash(key) & (capacity - 1);
            while (slots_[s].end != 0) s = (s + 1) & (capacity - 1);
            slots_[s] = Slot{key, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
            begin = end;
        }
    }

    // Calls visit(numbers, points) for every cell that can hold a point within reach of p in every
    // dimension: the numbers of its points in increasing order, and their coordinates. A query
    // with a coordinate that is not a number visits nothing: no point is within any tolerance of it.
    template <class Visit>
    void forEachCell(const Point& p, Visit visit) const {
        for (float v : p)
            if (std::isnan(v)) return;
        if (slots_.empty()) return;
        const Key low = keyOf(p, -reach_), high = keyOf(p, reach_);
        Key key = low;
        for (;;) {
            if (const Slot* slot = find(key))
                visit(std::span<const int>(numbers_.data() + slot->begin, slot->end - slot->begin),
                      std::span<const Point>(points_.data() + slot->begin, slot->end - slot->begin));
            int d = 0;
            while (d < D && key[d] == high[d]) key[d] = low[d], ++d;
            if (d == D) return;
            ++key[d];
        }
    }

private:
    using Key = std::array<std::int64_t, D>;
    // A cell: its key and its points, places begin .. end - 1 of numbers_ and points_ (end 0: a
    // free slot of the open-addressed table).
    struct Slot {
        Key key{};
        std::uint32_t begin = 0, end = 0;
    };

    static std::size_t hash(const Key& k) {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : k) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    const Slot* find(const Key& key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash(key) & mask; slots_[s].end != 0; s = (s + 1) & mask)
            if (slots_[s].key == key) return &slots_[s];
        return nullptr;
    }

    // The cell of p shifted by `shift` in every dimension. Far-out values share the outermost
    // cells (the clamp keeps the order of cells, so no point within reach is missed).
    Key keyOf(const Point& p, float shift) const {
        constexpr double kOutermost = 1.0e15;
        Key key{};
        for (int d = 0; d < D; ++d) {
            double c = std::floor((static_cast<double>(p[d]) + shift) / cell_);
            if (std::isnan(c)) c = kOutermost;
            key[d] = static_cast<std::int64_t>(std::clamp(c, -kOutermost, kOutermost));
        }
        return key;
    }

    float cell_, reach_;
    std::vector<int> numbers_;   // the points' numbers, cell after cell
    std::vector<Point> points_;  // their coordinates, in the same order
    std::vector<Slot> slots_;
};

}  // namespace orbanex
