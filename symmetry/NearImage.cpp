#include "symmetry/NearImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "symmetry/Symcrd.h"

namespace orbanex {

namespace {

// 1 - |cos| of the widest angle between an image direction and the stored one: atoms that the
// point-group search places within 0.01 of their images turn a direction built from bonds about
// 1 Angstrom long by up to some 0.07 radian.
constexpr float kNearDirection = 0.003f;
constexpr int kMaxCodeSteps = 1;

struct Candidate {
    int image;      // j or -j
    int codeSteps;  // 0: codes equal
    float deviation;
};

float DotStored(const Array<float>& svec, int k, const Direction& w) {
    return svec(k, 1) * w[0] + svec(k, 2) * w[1] + svec(k, 3) * w[2];
}

int SignOf(float d) { return d >= 0 ? 1 : -1; }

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

// Steps between the codes of plane (c1, c3, codes c4, c5) of the image and those of t taken with
// sign e, in either order of the plane's end atoms; -1 when the end atoms differ.
std::int64_t PlaneSteps(const AtomRow& image, const AtomRow& t, int c1, int c3, int c4, int c5, int e) {
    std::int64_t steps = -1;
    auto take = [&steps](std::int64_t s) {
        if (steps < 0 || s < steps) steps = s;
    };
    if (image[c1] == t[c1] && image[c3] == t[c3])
        take(std::max(CodeSteps(image[c4], std::int64_t{t[c4]} * e),
                      CodeSteps(image[c5], std::int64_t{t[c5]} * e)));
    if (image[c3] == t[c1] && image[c1] == t[c3])
        take(std::max(CodeSteps(image[c5], std::int64_t{t[c4]} * e),
                      CodeSteps(image[c4], std::int64_t{t[c5]} * e)));
    return steps;
}

// Bond, angle and out-of-plane rows: the same atoms, a direction near the image's.
void OneDirectionCandidates(const AtomRow& image, const Direction& turned, const std::vector<AtomRow>& rows,
                            const CandidateIndex& candidates, const Array<float>& svec,
                            std::vector<Candidate>& found) {
    if (image[6] == 0) return;
    for (const auto& [key, j] : candidates.find(image)) {
        const AtomRow& t = rows[static_cast<std::size_t>(j)];
        if (t[6] == 0 || !SameAtoms(image, t)) continue;
        const float d = static_cast<float>(SignOf(static_cast<float>(t[6]))) *
                        DotStored(svec, std::abs(t[6]), turned);
        const float deviation = 1.0f - std::fabs(d);
        if (deviation <= kNearDirection) found.push_back({SignOf(d) * j, 0, deviation});
    }
}

// Two-plane rows: planes of the same atoms, in either order of the planes, near normals and near
// codes.
void TwoPlaneCandidates(const AtomRow& image, const Direction& turned6, const Direction& turned12,
                        const std::vector<AtomRow>& rows, const Array<float>& svec,
                        std::vector<Candidate>& found) {
    for (int j = 1; j < static_cast<int>(rows.size()); ++j) {
        const AtomRow& t = rows[static_cast<std::size_t>(j)];
        if (!IsTwoPlaneRow(t)) continue;
        for (bool exchanged : {false, true}) {
            AtomRow planes = image;
            Direction first = turned6, second = turned12;
            if (exchanged) {
                for (int c = 1; c <= 6; ++c) std::swap(planes[c], planes[c + 6]);
                std::swap(first, second);
            }
            if (t[2] != planes[2] || t[8] != planes[8]) continue;
            const float d1 = DotStored(svec, t[6], first), d2 = DotStored(svec, t[12], second);
            const float deviation = std::max(1.0f - std::fabs(d1), 1.0f - std::fabs(d2));
            if (deviation > kNearDirection) continue;
            for (int s : {1, -1}) {
                const std::int64_t steps1 = PlaneSteps(planes, t, 1, 3, 4, 5, SignOf(d1) * s);
                const std::int64_t steps2 = PlaneSteps(planes, t, 7, 9, 10, 11, SignOf(d2) * s);
                if (steps1 < 0 || steps2 < 0 || std::max(steps1, steps2) > kMaxCodeSteps) continue;
                found.push_back({s * j, static_cast<int>(std::max(steps1, steps2)), deviation});
            }
        }
    }
}

}  // namespace

int FindNearImage(const AtomRow& image, const Direction& turned6, const Direction& turned12,
                  const std::vector<AtomRow>& rows, const CandidateIndex& candidates, const Array<float>& svec) {
    std::vector<Candidate> found;
    if (IsTwoPlaneRow(image)) TwoPlaneCandidates(image, turned6, turned12, rows, svec, found);
    else OneDirectionCandidates(image, turned6, rows, candidates, svec, found);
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
