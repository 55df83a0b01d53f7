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
#include <unordered_map>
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
        keys_.resize(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) keys_[static_cast<std::size_t>(i - 1)] = keyOf(point(i), 0.0f);
        order_.resize(static_cast<std::size_t>(n));
        std::iota(order_.begin(), order_.end(), 1);
        // Points of one cell together, in increasing number within it.
        std::stable_sort(order_.begin(), order_.end(),
                         [this](int a, int b) { return keys_[a - 1] < keys_[b - 1]; });
        cells_.clear();
        cells_.reserve(static_cast<std::size_t>(n));
        for (std::size_t begin = 0; begin < order_.size();) {
            std::size_t end = begin + 1;
            const Key& key = keys_[static_cast<std::size_t>(order_[begin] - 1)];
            while (end < order_.size() && keys_[static_cast<std::size_t>(order_[end] - 1)] == key) ++end;
            cells_.emplace(key, std::make_pair(begin, end));
            begin = end;
        }
    }

    // Calls visit(cellPoints) for every cell that can hold a point within reach of p in every
    // dimension, each with the numbers of its points in increasing order. A query with a
    // coordinate that is not a number visits nothing: no point is within any tolerance of it.
    template <class Visit>
    void forEachCell(const Point& p, Visit visit) const {
        for (float v : p)
            if (std::isnan(v)) return;
        const Key low = keyOf(p, -reach_), high = keyOf(p, reach_);
        Key key = low;
        for (;;) {
            const auto it = cells_.find(key);
            if (it != cells_.end())
                visit(std::span<const int>(order_.data() + it->second.first, it->second.second - it->second.first));
            int d = 0;
            while (d < D && key[d] == high[d]) key[d] = low[d], ++d;
            if (d == D) return;
            ++key[d];
        }
    }

private:
    using Key = std::array<std::int64_t, D>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::uint64_t h = 1469598103934665603ull;
            for (std::int64_t v : k) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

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
    std::vector<Key> keys_;
    std::vector<int> order_;
    std::unordered_map<Key, std::pair<std::size_t, std::size_t>, KeyHash> cells_;
};

}  // namespace orbanex
