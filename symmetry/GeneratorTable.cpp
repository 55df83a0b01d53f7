#include "symmetry/GeneratorTable.h"

#include <array>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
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

// Whether row j of atomList is the image row with sign s.
bool RowMatches(const Row& image, const Array<int>& atomList, int j, int s) {
    if (atomList(j, 2) != image[2] || atomList(j, 8) != image[8]) return false;
    if (std::abs(image[4]) <= kCodeThreshold) {
        if (atomList(j, 6) * s != image[6]) return false;
        const int t1 = atomList(j, 1), t3 = atomList(j, 3), t4 = atomList(j, 4);
        return (image[4] == t4 && SamePair(image[1], image[3], t1, t3)) ||
               (image[1] == t4 && SamePair(image[3], image[4], t1, t3)) ||
               (image[3] == t4 && SamePair(image[4], image[1], t1, t3));
    }
    const int e1 = Sign(image[6]) * s, e2 = Sign(image[12]) * s;
    if (atomList(j, 6) != std::abs(image[6]) || atomList(j, 12) != std::abs(image[12])) return false;
    auto plane = [&](int c1, int c3, int c4, int c5, int e) {
        const int a4 = atomList(j, c4) * e, a5 = atomList(j, c5) * e;
        const int a1 = atomList(j, c1), a3 = atomList(j, c3);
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
    CandidateIndex(const Array<int>& atomList, int nCoords) {
        for (int j = 1; j <= nCoords; ++j)
            if (std::abs(atomList(j, 4)) <= kCodeThreshold)
                buckets_[Key(atomList(j, 2), atomList(j, 1), atomList(j, 3), atomList(j, 4))].push_back(j);
    }
    const std::vector<int>* find(const Row& image) const {
        const auto it = buckets_.find(Key(image[2], image[1], image[3], image[4]));
        return it == buckets_.end() ? nullptr : &it->second;
    }

private:
    static std::uint64_t Key(int centre, int a, int b, int c) {
        if (a > b) std::swap(a, b);
        if (b > c) std::swap(b, c);
        if (a > b) std::swap(a, b);
        std::uint64_t h = 1469598103934665603ull;
        for (int v : {centre, a, b, c}) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
        return h;
    }
    std::unordered_map<std::uint64_t, std::vector<int>> buckets_;
};

// The first coordinate, in order, that the image row matches with sign s, or 0. A two-plane image
// is tried against each coordinate with its halves exchanged too, and the exchange stays for the
// next coordinate.
int FindImage(Row& image, const Array<int>& atomList, const CandidateIndex& index, int nCoords, int s) {
    if (std::abs(image[4]) <= kCodeThreshold) {
        if (const std::vector<int>* candidates = index.find(image))
            for (int j : *candidates)
                if (RowMatches(image, atomList, j, s)) return j;
        return 0;
    }
    for (int j = 1; j <= nCoords; ++j) {
        if (RowMatches(image, atomList, j, s)) return j;
        if (image[12] != 0) {
            for (int c = 1; c <= 6; ++c) std::swap(image[c], image[c + 6]);
            if (RowMatches(image, atomList, j, s)) return j;
        }
    }
    return 0;
}

}  // namespace

void BuildGeneratorTable(const int& generatorCount, const int& nCoords, const int& linearMark,
                         const Array<int>& atomImages, const Array<float>& operationMatrices,
                         const Array<int>& atomList, Array<float>& svec, const int& nAtoms,
                         int& svecCount, Array<int>& generatorTable, int& errorCode) {
    generatorTable.allocate(nCoords, generatorCount);
    const CandidateIndex candidates(atomList, nCoords);
    for (int g = 1; g <= generatorCount; ++g) {
        const int block = (g - 1) * nAtoms;
        for (int i = 1; i <= nCoords; ++i) {
            Row image{};
            for (int c = 1; c <= 12; ++c) {
                image[c] = atomList(i, c);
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
            int j = FindImage(image, atomList, candidates, nCoords, s);
            if (j == 0 && (image[6] != 0 || image[12] != 0)) {
                s = -1;
                j = FindImage(image, atomList, candidates, nCoords, s);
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
