#include "symmetry/NearImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "symmetry/Symcrd.h"

namespace orbanex {

namespace {

// The widest angle of the exact matching's tolerance (1 - |cos| <= 0.0001): the reader keeps one
// direction for all that lie within it, so a stored direction may lie that far from its row's.
const double kStoredDirectionSpread = std::acos(1 - 0.0001);
constexpr double kQuarterTurn = 1.5707963267948966;
// The codes hold hundredths, truncated: codes one step apart may hold equal projections.
constexpr double kCodeStep = 0.01;
constexpr std::int64_t kMinCodeSteps = 1;
// More steps than any two codes the reader takes lie apart.
constexpr double kAnySteps = 1e12;

struct Candidate {
    int image;               // j or -j
    std::int64_t codeSteps;  // 0: codes equal
    double deviation;
};

double DotStored(const Array<float>& svec, int k, const Direction& w) {
    return static_cast<double>(svec(k, 1) * w[0] + svec(k, 2) * w[1] + svec(k, 3) * w[2]);
}

int SignOf(double d) { return d >= 0 ? 1 : -1; }

// 1 - |cos| of the widest angle between the image of a stored direction and the stored direction
// of the image coordinate, when their rows' directions lie at most `bound` radians apart.
double AllowedDeviation(double bound) {
    return 1 - std::cos(std::min(2 * kStoredDirectionSpread + bound, kQuarterTurn));
}

// The truncation steps by which the codes of two projections at most `room` apart can differ.
std::int64_t AllowedSteps(double room) {
    const double steps = std::ceil(room / kCodeStep);
    if (!(steps < kAnySteps)) return static_cast<std::int64_t>(kAnySteps);
    return std::max(kMinCodeSteps, static_cast<std::int64_t>(steps));
}

// The signed projection of a code, in hundredths as truncated. Wide enough for the difference of
// any two codes the reader takes, of either sign.
std::int64_t CodeValue(std::int64_t code) {
    return code >= 0 ? code - kProjectionCodeBase : code + kProjectionCodeBase;
}

// Truncation steps between two codes: equal projections on either side of a hundredth are one
// step apart; projections below a hundredth of either sign are equal.
std::int64_t CodeSteps(std::int64_t a, std::int64_t b) {
    const std::int64_t d = CodeValue(a) - CodeValue(b);
    return d < 0 ? -d : d;
}

// Steps between the codes of the plane at `base` (end atoms base + 1, base + 3; codes base + 4,
// base + 5) of the image and those of t taken with sign e, in either order of the plane's end
// atoms, each end within its allowed steps; -1 when the end atoms differ or a code lies too far.
std::int64_t PlaneSteps(const AtomRow& image, const AtomRow& t, std::size_t base, int e,
                        const std::array<std::int64_t, 2>& allowed) {
    const std::size_t c1 = base + 1, c3 = base + 3, c4 = base + 4, c5 = base + 5;
    std::int64_t steps = -1;
    auto take = [&](std::int64_t first, std::int64_t third) {
        if (first > allowed[0] || third > allowed[1]) return;
        const std::int64_t s = std::max(first, third);
        if (steps < 0 || s < steps) steps = s;
    };
    if (image[c1] == t[c1] && image[c3] == t[c3])
        take(CodeSteps(image[c4], std::int64_t{t[c4]} * e), CodeSteps(image[c5], std::int64_t{t[c5]} * e));
    if (image[c3] == t[c1] && image[c1] == t[c3])
        take(CodeSteps(image[c4], std::int64_t{t[c5]} * e), CodeSteps(image[c5], std::int64_t{t[c4]} * e));
    return steps;
}

// The signed projections of the end-atom rows of plane `plane` (0 or 1) of the two-plane row
// `coordinate` on its stored direction.
std::array<double, 2> PlaneProjections(const AtomRow& row, int coordinate, const Array<float>* planeProjections,
                                       int plane) {
    if (planeProjections)
        return {(*planeProjections)(coordinate, 2 * plane + 1), (*planeProjections)(coordinate, 2 * plane + 2)};
    const std::size_t base = 6 * static_cast<std::size_t>(plane);
    return {static_cast<double>(CodeValue(row[base + 4])) * kCodeStep,
            static_cast<double>(CodeValue(row[base + 5])) * kCodeStep};
}

// A plane's atoms (end 1, centre, end 3) and the signed projections of their rows on its stored
// direction: the centre's row is minus the sum of the ends'.
struct PlaneRows {
    std::array<int, 3> atoms;
    std::array<double, 3> projection;
};

PlaneRows PlaneOf(const AtomRow& row, std::size_t base, const std::array<double, 2>& ends) {
    return {{row[base + 1], row[base + 2], row[base + 3]}, {ends[0], -(ends[0] + ends[1]), ends[1]}};
}

bool SameAtomSet(std::array<int, 3> a, std::array<int, 3> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The same three atoms, whichever is the centre (a plane 3-1-2 is the plane 3-2-1): every atom's
// row the same within its room, the image's taken with sign `sign`. The largest difference in
// code steps, or -1.
std::int64_t AtomSteps(const PlaneRows& image, double sign, const std::array<double, 3>& room,
                       const PlaneRows& t) {
    double widest = 0;
    for (std::size_t a = 0; a < 3; ++a) {
        const auto at = std::find(t.atoms.begin(), t.atoms.end(), image.atoms[a]);
        if (at == t.atoms.end()) return -1;
        const double d =
            std::fabs(sign * image.projection[a] - t.projection[static_cast<std::size_t>(at - t.atoms.begin())]);
        if (!(d <= room[a])) return -1;
        widest = std::max(widest, d);
    }
    return static_cast<std::int64_t>(std::ceil(widest / kCodeStep));
}

// Bond, angle and out-of-plane rows: the same atoms, a direction near the image's.
void OneDirectionCandidates(const AtomRow& image, const RowBounds& bounds, const Direction& turned,
                            const std::vector<AtomRow>& rows, const CandidateIndex& candidates,
                            const Array<float>& svec, std::vector<Candidate>& found) {
    if (image[6] == 0) return;
    const double allowed = AllowedDeviation(bounds.direction[0]);
    for (const auto& [key, j] : candidates.find(image)) {
        const AtomRow& t = rows[static_cast<std::size_t>(j)];
        if (t[6] == 0 || !SameAtoms(image, t)) continue;
        const double d = SignOf(t[6]) * DotStored(svec, std::abs(t[6]), turned);
        const double deviation = 1 - std::fabs(d);
        if (deviation <= allowed) found.push_back({SignOf(d) * j, 0, deviation});
    }
}

// Two-plane rows: in either order of the planes, each plane of the same atoms, a normal near the
// image's and near codes, or the same three atoms about another centre with near projections.
void TwoPlaneCandidates(const AtomRow& image, const ImageSource& source, const RowBounds& bounds,
                        const Direction& turned6, const Direction& turned12, const std::vector<AtomRow>& rows,
                        const Array<float>& svec, std::vector<Candidate>& found) {
    const AtomRow& own = rows[static_cast<std::size_t>(source.coordinate)];
    std::array<PlaneRows, 2> imagePlanes;
    std::array<std::array<std::int64_t, 2>, 2> allowedSteps;
    std::array<std::array<double, 3>, 2> rooms;
    for (std::size_t h = 0; h < 2; ++h) {
        imagePlanes[h] = PlaneOf(
            image, 6 * h, PlaneProjections(own, source.coordinate, source.planeProjections, static_cast<int>(h)));
        const auto& bound = bounds.projection[h];
        allowedSteps[h] = {AllowedSteps(bound[0]), AllowedSteps(bound[1])};
        rooms[h] = {std::max(kCodeStep, bound[0]), std::max(kCodeStep, bound[0] + bound[1]),
                    std::max(kCodeStep, bound[1])};
    }
    for (int j = 1; j < static_cast<int>(rows.size()); ++j) {
        const AtomRow& t = rows[static_cast<std::size_t>(j)];
        if (!IsTwoPlaneRow(t) || t[6] < 1 || t[12] < 1 || t[6] > svec.extent(1) || t[12] > svec.extent(1))
            continue;
        for (bool exchanged : {false, true}) {
            // Plane k of the arrangement is plane from[k] of the source.
            AtomRow planes = image;
            std::array<Direction, 2> turned{turned6, turned12};
            std::array<std::size_t, 2> from{0, 1};
            if (exchanged) {
                for (int c = 1; c <= 6; ++c) std::swap(planes[c], planes[c + 6]);
                std::swap(turned[0], turned[1]);
                std::swap(from[0], from[1]);
            }
            bool near = true;
            double deviation = 0;
            std::array<double, 2> d{};
            for (std::size_t k = 0; k < 2 && near; ++k) {
                const std::size_t base = 6 * k;
                near = SameAtomSet({planes[base + 1], planes[base + 2], planes[base + 3]},
                                   {t[base + 1], t[base + 2], t[base + 3]});
                if (!near) break;
                d[k] = DotStored(svec, t[base + 6], turned[k]);
                const double off = 1 - std::fabs(d[k]);
                near = off <= AllowedDeviation(bounds.direction[from[k]]);
                deviation = std::max(deviation, off);
            }
            if (!near) continue;
            for (int s : {1, -1}) {
                std::int64_t steps = 0;
                for (std::size_t k = 0; k < 2 && steps >= 0; ++k) {
                    const std::size_t base = 6 * k;
                    std::int64_t plane = -1;
                    if (planes[base + 2] == t[base + 2])
                        plane = PlaneSteps(planes, t, base, SignOf(d[k]) * s, allowedSteps[from[k]]);
                    if (plane < 0 && source.planeProjections)
                        plane = AtomSteps(
                            imagePlanes[from[k]], SignOf(d[k]) * s, rooms[from[k]],
                            PlaneOf(t, base,
                                    PlaneProjections(t, j, source.planeProjections, static_cast<int>(k))));
                    steps = plane < 0 ? -1 : std::max(steps, plane);
                }
                if (steps >= 0) found.push_back({s * j, steps, deviation});
            }
        }
    }
}

}  // namespace

int FindNearImage(const AtomRow& image, const ImageSource& source, const Direction& turned6,
                  const Direction& turned12, const std::vector<AtomRow>& rows, const CandidateIndex& candidates,
                  const Array<float>& svec) {
    const AtomRow& own = rows[static_cast<std::size_t>(source.coordinate)];
    std::array<double, 4> magnitudes{};
    for (int plane = 0; plane < 2 && IsTwoPlaneRow(own); ++plane) {
        const auto ends = PlaneProjections(own, source.coordinate, source.planeProjections, plane);
        magnitudes[static_cast<std::size_t>(2 * plane)] = std::fabs(ends[0]);
        magnitudes[static_cast<std::size_t>(2 * plane + 1)] = std::fabs(ends[1]);
    }
    const RowBounds bounds = BoundsOf(own, magnitudes, source.deviations);
    std::vector<Candidate> found;
    if (IsTwoPlaneRow(image)) TwoPlaneCandidates(image, source, bounds, turned6, turned12, rows, svec, found);
    else OneDirectionCandidates(image, bounds, turned6, rows, candidates, svec, found);
    if (found.empty()) return 0;
    const Candidate& best =
        *std::min_element(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
            return a.codeSteps != b.codeSteps ? a.codeSteps < b.codeSteps : a.deviation < b.deviation;
        });
    for (const Candidate& c : found)
        if (c.image != best.image) return 0;
    return best.image;
}

}  // namespace orbanex
