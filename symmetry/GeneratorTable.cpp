#include "symmetry/GeneratorTable.h"

#include <array>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "symmetry/AxialGroup.h"
#include "symmetry/Params.h"

namespace orbanex {

namespace {

constexpr int kCodeThreshold = kAtomNumberLimit;  // larger magnitudes are projection codes, not atoms
constexpr float kVectorMatch = 0.0001f;

using Row = std::array<int, 13>;  // columns 1 to 12

int Sign(int v) { return v >= 0 ? 1 : -1; }

bool SamePair(int a, int b, int t1, int t3) { return (a == t1 && b == t3) || (a == t3 && b == t1); }

// Whether the atom row t is the image row with sign s.
bool RowMatches(const Row& image, const Row& t, int s) {
    if (t[2] != image[2] || t[8] != image[8]) return false;
    if (std::abs(image[4]) <= kCodeThreshold) {
        if (t[6] * s != image[6]) return false;
        const int t1 = t[1], t3 = t[3], t4 = t[4];
        return (image[4] == t4 && SamePair(image[1], image[3], t1, t3)) ||
               (image[1] == t4 && SamePair(image[3], image[4], t1, t3)) ||
               (image[3] == t4 && SamePair(image[4], image[1], t1, t3));
    }
    const int e1 = Sign(image[6]) * s, e2 = Sign(image[12]) * s;
    if (t[6] != std::abs(image[6]) || t[12] != std::abs(image[12])) return false;
    auto plane = [&](int c1, int c3, int c4, int c5, int e) {
        const int a4 = t[c4] * e, a5 = t[c5] * e;
        const int a1 = t[c1], a3 = t[c3];
        return (image[c4] == a4 && image[c5] == a5 && image[c1] == a1 && image[c3] == a3) ||
               (image[c5] == a4 && image[c4] == a5 && image[c3] == a1 && image[c1] == a3);
    };
    return plane(1, 3, 4, 5, e1) && plane(7, 9, 10, 11, e2);
}

// The coordinates that can match an image of a bond, angle or out-of-plane row: those with the
// same centre atom and the same atoms {1, 3, 4} (the three ways of matching all keep that set),
// in increasing order. Two-plane rows match no such image.
class CandidateIndex {
public:
    explicit CandidateIndex(const std::vector<Row>& rows) {
        for (int j = 1; j < static_cast<int>(rows.size()); ++j)
            if (std::abs(rows[j][4]) <= kCodeThreshold)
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
    std::span<const std::pair<std::uint64_t, int>> find(const Row& image) const {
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

// The first coordinate, in order, that the image row matches with sign s, or 0. A two-plane image
// is tried against each coordinate with its halves exchanged too, and the exchange stays for the
// next coordinate.
int FindImage(Row& image, const std::vector<Row>& rows, const CandidateIndex& index, int s) {
    if (std::abs(image[4]) <= kCodeThreshold) {
        for (const auto& [key, j] : index.find(image))
            if (RowMatches(image, rows[j], s)) return j;
        return 0;
    }
    for (int j = 1; j < static_cast<int>(rows.size()); ++j) {
        if (RowMatches(image, rows[j], s)) return j;
        if (image[12] != 0) {
            for (int c = 1; c <= 6; ++c) std::swap(image[c], image[c + 6]);
            if (RowMatches(image, rows[j], s)) return j;
        }
    }
    return 0;
}

}  // namespace

void BuildGeneratorTable(const int& generatorCount, const int& nCoords, const int& linearMark,
                         const Array<int>& atomImages, const Array<float>& operationMatrices,
                         const Array<int>& atomList, Array<float>& svec, const int& nAtoms, int& svecCount,
                         Array<int>& generatorTable, int& errorCode) {
    generatorTable.allocate(nCoords, generatorCount);
    // The atom rows one after another (the array holds them column by column), for the matching.
    std::vector<Row> rows(static_cast<std::size_t>(nCoords) + 1);
    for (int c = 1; c <= 12; ++c)
        for (int j = 1; j <= nCoords; ++j) rows[static_cast<std::size_t>(j)][c] = atomList(j, c);
    const CandidateIndex candidates(rows);
    for (int g = 1; g <= generatorCount; ++g) {
        const int block = (g - 1) * nAtoms;
        for (int i = 1; i <= nCoords; ++i) {
            Row image{};
            for (int c = 1; c <= 12; ++c) {
                image[c] = rows[static_cast<std::size_t>(i)][c];
                if (c != 6 && c != 12 && image[c] != 0 && std::abs(image[c]) <= kCodeThreshold)
                    image[c] = atomImages(block + image[c]);
            }

            bool unmapped = false;
            for (int c : {6, 12}) {
                if (image[c] == 0) continue;
                if (g == 1 && linearMark == kLinearMark) {
                    unmapped = true;
                    break;
                }
                const int ref = image[c];
                const float f = ref < 0 ? -1.0f : 1.0f;
                const int row = std::abs(ref);
                float w[3];
                for (int a = 1; a <= 3; ++a) {
                    w[a - 1] = 0.0f;
                    for (int b = 1; b <= 3; ++b) w[a - 1] += operationMatrices(g, a, b) * f * svec(row, b);
                }
                int index = 0;
                for (int factor : {1, -1}) {
                    for (int k = 1; k <= svecCount && index == 0; ++k) {
                        const float d = svec(k, 1) * w[0] + svec(k, 2) * w[1] + svec(k, 3) * w[2];
                        if (std::fabs(static_cast<float>(factor) * d - 1.0f) <= kVectorMatch) index = factor * k;
                    }
                    if (index != 0) break;
                }
                if (index == 0) {
                    if (svecCount >= coordLimit) {
                        errorCode = kGeneratorVectorsFull;
                        return;
                    }
                    ++svecCount;
                    svec.growRows(svecCount);
                    for (int a = 1; a <= 3; ++a) svec(svecCount, a) = w[a - 1];
                    index = svecCount;
                }
                image[c] = index;
            }
            if (unmapped) {
                generatorTable(i, 1) = kNoSingleImage;
                continue;
            }

            int s = 1;
            int j = FindImage(image, rows, candidates, s);
            if (j == 0 && (image[6] != 0 || image[12] != 0)) {
                s = -1;
                j = FindImage(image, rows, candidates, s);
            }
            if (j == 0) {
                errorCode = kGeneratorNotClosed;
                return;
            }
            generatorTable(i, g) = s * j;
        }
    }
}

}  // namespace orbanex
