#include "symmetry/CloseMomentFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "symmetry/LowGroup.h"
#include "symmetry/MoleculeGeometry.h"
#include "symmetry/OperationSearch.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/Vector3.h"

namespace orbanex {
namespace {

// Directions shorter than this are too uncertain to turn to.
constexpr double kShortestArm = 0.1;
// Turns closer than this are one turn.
constexpr double kSameTurn = 1.0e-5;
constexpr double kQuarterTurn = 1.5707963267948966;

// Axes as unit vectors in the frame the search was given; they become the columns of a turn.
using Frame = std::array<Point, 3>;
constexpr Frame kGivenFrame = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Two axes of a frame, whose plane the search turns about the third (indexes 0 to 2).
struct AxisPair {
    int first, second, about;
};
constexpr AxisPair kAxisPairs[] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};

// A turn within the plane of a pair, reduced to the quarter turn about 0: the frame is the same
// whichever of its two axes lies on a direction, and whichever way that axis points.
double QuarterTurnOf(double angle) { return angle - kQuarterTurn * std::round(angle / kQuarterTurn); }

bool HasTurn(const std::vector<double>& turns, double turn) {
    return std::any_of(turns.begin(), turns.end(),
                       [turn](double t) { return std::fabs(QuarterTurnOf(t - turn)) < kSameTurn; });
}

// The frame with the axes of the pair turned by `turn` in their plane.
Frame Turned(const Frame& f, const AxisPair& pair, double turn) {
    Frame t = f;
    const Point &a = f[static_cast<std::size_t>(pair.first)], &b = f[static_cast<std::size_t>(pair.second)];
    t[static_cast<std::size_t>(pair.first)] = Combined(std::cos(turn), a, std::sin(turn), b);
    t[static_cast<std::size_t>(pair.second)] = Combined(-std::sin(turn), a, std::cos(turn), b);
    return t;
}

// A right-handed frame with d as its third axis and, as its first, the given axis that lies
// most across d, made square to it.
Frame FrameAbout(const Point& d) {
    std::size_t across = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (std::fabs(d[k]) < std::fabs(d[across])) across = k;
    const Point first = Unit(Combined(1, kGivenFrame[across], -d[across], d));
    return {first, Cross(d, first), d};
}

// The two-fold rotation about d (2 d d^T - I) or the reflection in the plane normal to d (I - 2 d d^T).
Array<float> ElementAlong(const Point& d, bool rotation) {
    Array<float> R(3, 3);
    const double sign = rotation ? 1 : -1;
    for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = 0; b < 3; ++b)
            R(static_cast<int>(a) + 1, static_cast<int>(b) + 1) =
                static_cast<float>(sign * (2 * d[a] * d[b] - (a == b ? 1.0 : 0.0)));
    return R;
}

// The candidate search on one molecule: the molecule as the low search was given it, the best
// group found so far and the frame it was found in.
class CandidateSearch {
public:
    CandidateSearch(int nAtoms, const Array<float>& d2hTable, const Array<float>& x, const Array<float>& y,
                    const Array<float>& z, const Array<float>& mass, const GroupTables& tables, int groupCode)
        : nAtoms_(nAtoms), d2hTable_(d2hTable), x_(x), y_(y), z_(z), mass_(mass), tables_(tables),
          atomImages_(kOperationSlots * nAtoms), operationMatrices_(kOperationSlots, 3, 3),
          search_{nAtoms_, x, y, z, mass, atomImages_, operationMatrices_, offset_},
          bestOrder_(GroupOrder(groupCode, 2)) {
        for (int i = 1; i <= nAtoms; ++i) {
            atoms_.at.push_back({x(i), y(i), z(i)});
            radius_.push_back(Length(atoms_.at.back()));
            atoms_.mass.push_back(mass(i));
        }
    }

    bool complete() const { return bestOrder_ == GroupOrder(kGroupD2h, 2); }
    bool found() const { return found_; }
    const Frame& best() const { return best_; }

    bool roundingMatters(const Frame& f, const AxisPair& pair) const {
        return RoundingTurnsAxes(atoms_, f[static_cast<std::size_t>(pair.first)],
                                 f[static_cast<std::size_t>(pair.second)]);
    }

    // Turns of the pair's axes about the third axis of the frame onto the directions the molecule
    // defines in their plane. Every element in that plane (a two-fold axis, or the normal of a
    // mirror) either holds the reference atom or carries it onto an equivalent: it lies along the
    // atom, the midpoint of the two, or their difference, or square to one of these.
    void searchPlane(const Frame& f, const AxisPair& pair) {
        auto inPlane = [&f, &pair](const Point& p) {
            return std::array<double, 2>{Dot(p, f[static_cast<std::size_t>(pair.first)]),
                                         Dot(p, f[static_cast<std::size_t>(pair.second)])};
        };
        const std::vector<std::size_t> set = referenceSet([&](std::size_t i) {
            const auto w = inPlane(atoms_.at[i]);
            return std::hypot(w[0], w[1]);
        });
        if (set.empty()) return;
        std::vector<double> candidates, tried;
        auto add = [&candidates](const std::array<double, 2>& w) {
            if (std::hypot(w[0], w[1]) < kShortestArm) return;
            const double turn = QuarterTurnOf(std::atan2(w[1], w[0]));
            if (!HasTurn(candidates, turn)) candidates.push_back(turn);
        };
        for (const Point& d : directionsOf(set)) add(inPlane(d));
        for (const double candidate : candidates) {
            for (const double angle : {candidate, candidate + kQuarterTurn}) {
                const Frame turned = Turned(f, pair, angle);
                Point element{};
                if (!showsElement(turned[static_cast<std::size_t>(pair.first)], element)) continue;
                const auto w = inPlane(element);
                const double refined = QuarterTurnOf(std::atan2(w[1], w[0]));
                if (!HasTurn(tried, refined)) {
                    tried.push_back(refined);
                    consider(Turned(f, pair, refined));
                }
                break;
            }
            if (complete()) return;
        }
    }

    // Where all three moments lie close, no axis of the frame can be trusted: frames about each
    // element the molecule defines in space, then turns about that element. An element through
    // the reference atom or square to it is pinned down by a second atom off its line.
    void searchSpace() {
        const std::vector<std::size_t> first = referenceSet([this](std::size_t i) { return radius_[i]; });
        if (first.empty()) return;
        const Point& p = atoms_.at[first[0]];
        const std::vector<std::size_t> second =
            referenceSet([&](std::size_t i) { return Length(Cross(p, atoms_.at[i])) / radius_[first[0]]; });
        std::vector<Point> candidates = directionsOf(first);
        if (!second.empty()) {
            const std::vector<Point> more = directionsOf(second);
            candidates.insert(candidates.end(), more.begin(), more.end());
            candidates.push_back(Cross(p, atoms_.at[second[0]]));
        }
        std::vector<Point> tried;
        for (const Point& candidate : candidates) {
            if (Length(candidate) < kShortestArm) continue;
            Point element{};
            if (!showsElement(Unit(candidate), element)) continue;
            if (std::any_of(tried.begin(), tried.end(), [&element](const Point& t) {
                    return std::fabs(Dot(t, element)) > 1 - kSameTurn * kSameTurn;
                }))
                continue;
            tried.push_back(element);
            const Frame about = FrameAbout(element);
            consider(about);
            if (!complete()) searchPlane(about, {0, 1, 2});
            if (complete()) return;
        }
    }

private:
    // The atom with the fewest equivalents (same mass, same distance from the centre) among those
    // whose arm is long enough, and those equivalents; empty when no arm is.
    template <class Arm>
    std::vector<std::size_t> referenceSet(Arm arm) const {
        std::vector<std::size_t> byRadius(atoms_.at.size());
        std::iota(byRadius.begin(), byRadius.end(), std::size_t{0});
        // Ties keep atom order (std::stable_sort would need libstdc++'s deprecated temporary buffer).
        std::sort(byRadius.begin(), byRadius.end(), [this](std::size_t a, std::size_t b) {
            return radius_[a] < radius_[b] || (radius_[a] == radius_[b] && a < b);
        });
        auto equivalent = [this](std::size_t a, std::size_t b) {
            return std::fabs(mass_(static_cast<int>(a) + 1) - mass_(static_cast<int>(b) + 1)) <= kCoincidence;
        };
        std::vector<std::size_t> best;
        for (std::size_t place = 0; place < byRadius.size(); ++place) {
            const std::size_t atom = byRadius[place];
            if (arm(atom) < kShortestArm) continue;
            std::vector<std::size_t> set{atom};
            for (std::size_t q = place; q-- > 0 && radius_[atom] - radius_[byRadius[q]] <= kCoincidence;)
                if (equivalent(atom, byRadius[q])) set.push_back(byRadius[q]);
            for (std::size_t q = place + 1;
                 q < byRadius.size() && radius_[byRadius[q]] - radius_[atom] <= kCoincidence; ++q)
                if (equivalent(atom, byRadius[q])) set.push_back(byRadius[q]);
            if (best.empty() || set.size() < best.size() || (set.size() == best.size() && atom < best[0]))
                best = set;
        }
        return best;
    }

    // The directions of the set's first atom, and of its midpoint and difference with each other.
    std::vector<Point> directionsOf(const std::vector<std::size_t>& set) const {
        const Point& p = atoms_.at[set[0]];
        std::vector<Point> directions{p};
        for (std::size_t k = 1; k < set.size(); ++k) {
            directions.push_back(Combined(1, p, 1, atoms_.at[set[k]]));
            directions.push_back(Combined(1, p, -1, atoms_.at[set[k]]));
        }
        return directions;
    }

    // Whether a two-fold axis along d, or a mirror normal to it, carries the molecule onto itself;
    // then `element` is that element's direction as the atoms it exchanges place it: the
    // mass-weighted mean of the midpoints of those pairs (an axis) or of their differences (a
    // normal), each counted along d.
    bool showsElement(const Point& d, Point& element) {
        for (const bool rotation : {true, false}) {
            int found = 0;
            offset_ = 0;
            search_.matches(ElementAlong(d, rotation), found);
            if (found == 0) continue;
            Point sum{0, 0, 0};
            for (std::size_t i = 0; i < atoms_.at.size(); ++i) {
                const Point& image = atoms_.at[static_cast<std::size_t>(atomImages_(static_cast<int>(i) + 1) - 1)];
                const Point w = Combined(1, atoms_.at[i], rotation ? 1 : -1, image);
                sum = Combined(1, sum, mass_(static_cast<int>(i) + 1) * Dot(w, d), w);
            }
            element = Length(sum) > 0 ? Unit(sum) : d;
            return true;
        }
        return false;
    }

    // The low search in the frame f; kept when it finds a larger group than any before.
    void consider(const Frame& f) {
        Array<float> S(3, 3);
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                S(a, b) = static_cast<float>(f[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(a - 1)]);
        Array<float> tx = x_, ty = y_, tz = z_;
        TurnAtoms(S, nAtoms_, tx, ty, tz);
        Array<int> atomImages(kOperationSlots * nAtoms_);
        Array<float> operationMatrices(kOperationSlots, 3, 3);
        Array<float> frame = IdentityMatrix3();
        GroupTables tables = tables_;
        int groupCode = kGroupC1;
        FindLowGroup(nAtoms_, d2hTable_, tx, ty, tz, mass_, atomImages, operationMatrices, frame, tables,
                     groupCode);
        if (GroupOrder(groupCode, 2) <= bestOrder_) return;
        bestOrder_ = GroupOrder(groupCode, 2);
        best_ = f;
        found_ = true;
    }

    const int nAtoms_;
    const Array<float>& d2hTable_;
    const Array<float>& x_;
    const Array<float>& y_;
    const Array<float>& z_;
    const Array<float>& mass_;
    const GroupTables& tables_;
    Atoms atoms_;  // as given, not moved
    std::vector<double> radius_;
    Array<int> atomImages_;
    Array<float> operationMatrices_;
    int offset_ = 0;
    const OperationSearch search_;
    int bestOrder_;
    bool found_ = false;
    Frame best_ = kGivenFrame;
};

}  // namespace

bool FindTurnToLargerLowGroup(int nAtoms, const Array<float>& d2hTable, const Array<float>& x,
                              const Array<float>& y, const Array<float>& z, const Array<float>& mass,
                              const GroupTables& tables, int groupCode, Array<float>& turn) {
    if (nAtoms < 2) return false;
    CandidateSearch search(nAtoms, d2hTable, x, y, z, mass, tables, groupCode);
    int closePairs = 0;
    for (const AxisPair& pair : kAxisPairs) {
        if (search.complete() || !search.roundingMatters(kGivenFrame, pair)) continue;
        ++closePairs;
        search.searchPlane(kGivenFrame, pair);
    }
    if (closePairs >= 2 && !search.complete()) search.searchSpace();
    if (!search.found()) return false;
    turn.allocate(3, 3);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            turn(a, b) = static_cast<float>(
                search.best()[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(a - 1)]);
    return true;
}

}  // namespace orbanex
