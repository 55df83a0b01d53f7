#include "symmetry/GeneratorTable.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "symmetry/AtomRow.h"
#include "symmetry/AxialGroup.h"
#include "symmetry/CandidateIndex.h"
#include "symmetry/NearImage.h"
#include "symmetry/Params.h"

namespace orbanex {

namespace {

constexpr float kVectorMatch = 0.0001f;

using Row = AtomRow;

MissingImage lastMissingImage;

int Sign(int v) { return v >= 0 ? 1 : -1; }

// Whether the atom row t is the image row with sign s.
bool RowMatches(const Row& image, const Row& t, int s) {
    if (!IsTwoPlaneRow(image)) return t[6] * s == image[6] && SameAtoms(image, t);
    if (t[2] != image[2] || t[8] != image[8]) return false;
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

// The first coordinate, in order, that the image row matches with sign s, or 0. A two-plane image
// is tried against each coordinate with its halves exchanged too, and the exchange stays for the
// next coordinate.
int FindImage(Row& image, const std::vector<Row>& rows, const CandidateIndex& index, int s) {
    if (!IsTwoPlaneRow(image)) {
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

// The image under generator g of stored direction ref (reversed when negative).
Direction TurnedDirection(const Array<float>& operationMatrices, int g, const Array<float>& svec, int ref) {
    const float f = ref < 0 ? -1.0f : 1.0f;
    const int row = std::abs(ref);
    Direction w{};
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) w[a - 1] += operationMatrices(g, a, b) * f * svec(row, b);
    return w;
}

// The first stored direction that w matches within kVectorMatch, the same way round before the
// opposite: k or -k; 0 when none does.
int StoredDirection(const Direction& w, const Array<float>& svec, int svecCount) {
    for (int factor : {1, -1})
        for (int k = 1; k <= svecCount; ++k) {
            const float d = svec(k, 1) * w[0] + svec(k, 2) * w[1] + svec(k, 3) * w[2];
            if (std::fabs(static_cast<float>(factor) * d - 1.0f) <= kVectorMatch) return factor * k;
        }
    return 0;
}

// The end of a coordinate without image: each image direction that is not stored is appended
// (no coordinate refers to it), and without room for it the code is 3, else 4.
int EndWithoutImage(const Row& image, const std::array<Direction, 2>& turned, Array<float>& svec, int& svecCount) {
    for (std::size_t h = 0; h < 2; ++h) {
        if (image[6 * (h + 1)] == 0 || StoredDirection(turned[h], svec, svecCount) != 0) continue;
        if (svecCount >= coordLimit) return kGeneratorVectorsFull;
        ++svecCount;
        svec.growRows(svecCount);
        for (int a = 1; a <= 3; ++a) svec(svecCount, a) = turned[h][static_cast<std::size_t>(a - 1)];
    }
    return kGeneratorNotClosed;
}

}  // namespace

MissingImage LastMissingImage() { return lastMissingImage; }

void BuildGeneratorTable(const int& generatorCount, const int& nCoords, const int& linearMark,
                         const Array<int>& atomImages, const Array<float>& operationMatrices,
                         const Array<int>& atomList, Array<float>& svec, const int& nAtoms, int& svecCount,
                         Array<int>& generatorTable, int& errorCode, const ImageGeometry& geometry) {
    lastMissingImage = {};
    generatorTable.allocate(nCoords, generatorCount);
    // The atom rows one after another (the array holds them column by column), for the matching.
    std::vector<Row> rows(static_cast<std::size_t>(nCoords) + 1);
    for (int c = 1; c <= 12; ++c)
        for (int j = 1; j <= nCoords; ++j) rows[static_cast<std::size_t>(j)][c] = atomList(j, c);
    const CandidateIndex candidates(rows);
    for (int g = 1; g <= generatorCount; ++g) {
        const int block = (g - 1) * nAtoms;
        const AtomDeviations deviations(geometry.atomCoords, operationMatrices, g, atomImages, nAtoms);
        for (int i = 1; i <= nCoords; ++i) {
            Row image{};
            for (int c = 1; c <= 12; ++c) {
                image[c] = rows[static_cast<std::size_t>(i)][c];
                if (c != 6 && c != 12 && image[c] != 0 && std::abs(image[c]) <= kCodeThreshold)
                    image[c] = atomImages(block + image[c]);
            }
            const bool directed = image[6] != 0 || image[12] != 0;
            if (g == 1 && linearMark == kLinearMark && directed) {
                generatorTable(i, 1) = kNoSingleImage;
                continue;
            }

            // The image directions, and the stored directions they match.
            const Row mapped = image;
            std::array<Direction, 2> turned{};
            bool stored = true;
            for (std::size_t h = 0; h < 2; ++h) {
                const std::size_t c = 6 * (h + 1);
                if (mapped[c] == 0) continue;
                turned[h] = TurnedDirection(operationMatrices, g, svec, mapped[c]);
                image[c] = StoredDirection(turned[h], svec, svecCount);
                stored = stored && image[c] != 0;
            }

            int found = 0;
            if (stored) {
                int s = 1;
                int j = FindImage(image, rows, candidates, s);
                if (j == 0 && directed) {
                    s = -1;
                    j = FindImage(image, rows, candidates, s);
                }
                found = s * j;
            }
            // Directions or codes a little apart, as far as the atoms' own deviation explains.
            if (found == 0)
                found = FindNearImage(mapped, {i, deviations, geometry.planeProjections}, turned[0], turned[1],
                                      rows, candidates, svec);
            if (found == 0) {
                lastMissingImage = {i, g};
                errorCode = EndWithoutImage(mapped, turned, svec, svecCount);
                return;
            }
            generatorTable(i, g) = found;
        }
    }
}

}  // namespace orbanex
