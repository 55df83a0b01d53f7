#include "symmetry/ElementSearch.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "symmetry/GroupFit.h"
#include "symmetry/GroupTables.h"
#include "symmetry/OperationSearch.h"

namespace orbanex {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kCoincidence = 0.01;
// Directions shorter than this (an atom near the centre, a pair across it) are too uncertain.
constexpr double kShortestArm = 0.1;
// Candidates closer than this (radians) are one.
constexpr double kSameDirection = 0.001;
// Triples of larger sets would give too many normals; their atoms and pairs still count.
constexpr std::size_t kLargestSetForTriples = 24;
constexpr int kHighestOrder = 9;

// The atoms with the fewest equivalents (same mass and distance from the centre) and the next
// fewest, each set by its atom numbers from 0: runs of the atoms ordered by mass and distance.
std::vector<std::vector<std::size_t>> SmallestSets(const Atoms& atoms) {
    std::vector<std::size_t> order;
    std::vector<double> radius(atoms.at.size());
    for (std::size_t i = 0; i < atoms.at.size(); ++i) {
        radius[i] = Length(atoms.at[i]);
        if (radius[i] >= kShortestArm) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(atoms.mass[a], radius[a], a) < std::tie(atoms.mass[b], radius[b], b);
    });
    std::vector<std::vector<std::size_t>> sets;
    for (std::size_t begin = 0; begin < order.size();) {
        const std::size_t first = order[begin];
        std::size_t end = begin + 1;
        while (end < order.size() && std::fabs(atoms.mass[order[end]] - atoms.mass[first]) <= kCoincidence &&
               radius[order[end]] - radius[first] <= kCoincidence)
            ++end;
        if (end - begin >= 2)
            sets.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(begin),
                              order.begin() + static_cast<std::ptrdiff_t>(end));
        begin = end;
    }
    // Smallest first, of equal sizes the one of the lowest atom (std::stable_sort would need
    // libstdc++'s deprecated temporary buffer).
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a.front() < b.front();
    });
    if (sets.size() > 2) sets.resize(2);
    return sets;
}

// Whether the turn about the frame's z axis by a full turn / k carries every atom of the set onto
// an atom of the set: what an axis of order k at least needs, at the cost of the set alone.
bool TurnKeepsSet(const Atoms& atoms, const std::vector<std::size_t>& set, const Matrix3& frame, int k) {
    const double c = std::cos(2 * kPi / k), s = std::sin(2 * kPi / k);
    std::vector<Point> q;
    for (std::size_t i : set) q.push_back(Apply(frame, atoms.at[i]));
    for (const Point& p : q) {
        const Point turned{c * p[0] + s * p[1], -s * p[0] + c * p[1], p[2]};
        if (std::none_of(q.begin(), q.end(), [&turned](const Point& r) {
                return std::fabs(turned[0] - r[0]) <= kCoincidence &&
                       std::fabs(turned[1] - r[1]) <= kCoincidence && std::fabs(turned[2] - r[2]) <= kCoincidence;
            }))
            return false;
    }
    return true;
}

void AddDirection(std::vector<Point>& directions, const Point& d) {
    if (Length(d) < kShortestArm) return;
    const Point u = Unit(d);
    for (const Point& known : directions)
        if (std::fabs(Dot(known, u)) > std::cos(kSameDirection)) return;
    directions.push_back(u);
}

// Candidate main axes: the molecule's principal axes, and of each of its smallest sets the atoms'
// directions, their pairs' midpoints, their triples' normals and the set's centroid.
std::vector<Point> CandidateAxes(const Atoms& atoms, const PrincipalMoments& moments) {
    std::vector<Point> axes;
    for (const Point& a : moments.axis) AddDirection(axes, a);
    for (const std::vector<std::size_t>& set : SmallestSets(atoms)) {
        Point centroid{0, 0, 0};
        for (std::size_t i : set) centroid = Combined(1, centroid, 1, atoms.at[i]);
        AddDirection(axes, centroid);
        for (std::size_t a = 0; a < set.size(); ++a) {
            const Point& p = atoms.at[set[a]];
            AddDirection(axes, p);
            for (std::size_t b = a + 1; b < set.size(); ++b) {
                const Point& q = atoms.at[set[b]];
                AddDirection(axes, Combined(1, p, 1, q));
                if (set.size() > kLargestSetForTriples) continue;
                for (std::size_t c = b + 1; c < set.size(); ++c) {
                    const Point n = Cross(Combined(1, q, -1, p), Combined(1, atoms.at[set[c]], -1, p));
                    if (Length(n) > 0) AddDirection(axes, Unit(n));
                }
            }
        }
    }
    return axes;
}

// The frame turned by `angle` about its z axis.
Matrix3 TurnedAboutZ(const Matrix3& f, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {Combined(c, f[0], s, f[1]), Combined(-s, f[0], c, f[1]), f[2]};
}

// The operations as the coincidence test's EROT forms them, exact: about z by the angle whose
// cosine and sine are c and s (the improper one followed by z to -z), and about x.
Matrix3 AboutZ(double c, double s, double zz) { return {{{c, s, 0}, {-s, c, 0}, {0, 0, zz}}}; }
Matrix3 Diagonal(double a, double b, double c) { return {{{a, 0, 0}, {0, b, 0}, {0, 0, c}}}; }

struct Candidate {
    int groupCode;
    int order;
    std::vector<Matrix3> generators;
    double angle;  // of the vertical element from the frame's x axis
    std::size_t place = 0;
};

// The molecule in one candidate frame, as the coincidence test takes it.
class FrameTest {
public:
    FrameTest(const Atoms& atoms, const Matrix3& frame)
        : n_(static_cast<int>(atoms.at.size())), x_(n_), y_(n_), z_(n_), mass_(n_), images_(kOperationSlots * n_),
          matrices_(kOperationSlots, 3, 3) {
        for (int i = 1; i <= n_; ++i) {
            const Point q = Apply(frame, atoms.at[static_cast<std::size_t>(i - 1)]);
            x_(i) = static_cast<float>(q[0]);
            y_(i) = static_cast<float>(q[1]);
            z_(i) = static_cast<float>(q[2]);
            mass_(i) = static_cast<float>(atoms.mass[static_cast<std::size_t>(i - 1)]);
        }
    }
    bool carries(double a, double b, int kind, int form) {
        Array<float> R(3, 3);
        EROT(static_cast<float>(a), static_cast<float>(b), kind, R, form);
        int offset = 0, found = 0;
        MatchesMolecule(n_, R, found, x_, y_, z_, mass_, images_, matrices_, offset);
        return found == 1;
    }
    const Array<float>& x() const { return x_; }
    const Array<float>& y() const { return y_; }

private:
    int n_;
    Array<float> x_, y_, z_, mass_;
    Array<int> images_;
    Array<float> matrices_;
};

// The angles (from the frame's x axis) of the vertical elements the atoms of the sets may lie on:
// along an atom, through the midpoint of a pair, square to a pair's difference; and each turned
// by half the angle between two such elements of a dihedral group.
std::vector<double> VerticalAngles(const FrameTest& test, const std::vector<std::vector<std::size_t>>& sets,
                                   int n) {
    std::vector<double> angles;
    auto add = [&angles](double dx, double dy) {
        if (std::hypot(dx, dy) < kShortestArm) return;
        double a = std::atan2(dy, dx);
        a -= kPi * std::floor(a / kPi);  // a line: angle modulo pi
        for (double known : angles)
            if (std::fabs(known - a) < kSameDirection || std::fabs(std::fabs(known - a) - kPi) < kSameDirection)
                return;
        angles.push_back(a);
    };
    auto at = [&test](std::size_t i) {
        return std::array<double, 2>{test.x()(static_cast<int>(i) + 1), test.y()(static_cast<int>(i) + 1)};
    };
    for (const std::vector<std::size_t>& set : sets)
        for (std::size_t a = 0; a < set.size(); ++a) {
            const auto p = at(set[a]);
            add(p[0], p[1]);
            for (std::size_t b = a + 1; b < set.size(); ++b) {
                const auto q = at(set[b]);
                add(p[0] + q[0], p[1] + q[1]);
                add(-(p[1] - q[1]), p[0] - q[0]);
            }
        }
    const std::size_t found = angles.size();
    for (std::size_t k = 0; k < found; ++k) {
        const double turned = angles[k] + kPi / (2 * n);
        add(std::cos(turned), std::sin(turned));
    }
    return angles;
}

// The groups of main axis `n` whose generators the coincidence test finds in the frame: the
// rotation (or the improper axis), then the vertical element at `angle`, then the horizontal one.
// equalAcross: whether the moments across z are equal, as an improper axis of order four or more
// requires (it turns the plane across it by a quarter turn or less).
std::vector<Candidate> CandidatesOf(FrameTest& test, int n, bool equalAcross, const std::vector<double>& angles) {
    const double turn = 2 * kPi / n, half = kPi / n;
    const bool fS = test.carries(std::cos(half), std::sin(half), 3, 2);
    const bool fI = test.carries(1, 0, 4, 2), fH = test.carries(1, 0, 3, 2);
    const bool horizontal = n % 2 == 0 ? fI : fH;
    const Matrix3 rotation = AboutZ(std::cos(turn), std::sin(turn), 1);
    const Matrix3 improper = AboutZ(std::cos(half), std::sin(half), -1);
    // The horizontal generator as the names have it: the inversion for an even axis.
    const Matrix3 sideways = n % 2 == 0 ? Diagonal(-1, -1, -1) : Diagonal(1, 1, -1);
    const Matrix3 twoFold = Diagonal(1, -1, -1), vertical = Diagonal(1, -1, 1);
    const bool improperNamed = fS && equalAcross && (n % 2 == 0 || fI);
    std::vector<Candidate> found;
    if (improperNamed) found.push_back({kGroupS2n, 2 * n, {improper}, 0});
    if (horizontal) found.push_back({kGroupCnh, 2 * n, {rotation, sideways}, 0});
    found.push_back({kGroupCn, n, {rotation}, 0});
    for (double angle : angles) {
        const double c = std::cos(angle), s = std::sin(angle);
        // In the frame turned by `angle` the element lies along x.
        const bool fC = test.carries(c, s, 1, 1), fV = test.carries(c, s, 2, 1);
        if (fC && horizontal) found.push_back({kGroupDnh, 4 * n, {rotation, twoFold, sideways}, angle});
        if (fC && improperNamed) found.push_back({kGroupDnd, 4 * n, {improper, twoFold}, angle});
        if (fV) found.push_back({kGroupCnv, 2 * n, {rotation, vertical}, angle});
        if (fC) found.push_back({kGroupDn, 2 * n, {rotation, twoFold}, angle});
    }
    // Largest first, of equal orders in the order found.
    for (std::size_t k = 0; k < found.size(); ++k) found[k].place = k;
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.order != b.order ? a.order > b.order : a.place < b.place;
    });
    return found;
}

}  // namespace

std::optional<ElementGroup> FindGroupFromElements(const Atoms& atoms, const PrincipalMoments& moments, int beat) {
    const std::vector<std::vector<std::size_t>> sets = SmallestSets(atoms);
    if (sets.empty()) return std::nullopt;
    std::optional<ElementGroup> best;
    for (const Point& axis : CandidateAxes(atoms, moments)) {
        const int most = best ? best->order : beat;
        if (4 * kHighestOrder <= most) break;
        const Matrix3 frame = FrameAbout(axis);
        int highest = 0;
        for (int k = kHighestOrder; k >= 2 && highest == 0; --k)
            if (TurnKeepsSet(atoms, sets.front(), frame, k)) highest = k;
        if (4 * highest <= most) continue;
        FrameTest test(atoms, frame);
        int n = 0;
        for (int k = highest; k >= 2 && n == 0; --k)
            if (test.carries(std::cos(2 * kPi / k), std::sin(2 * kPi / k), 5, 2)) n = k;
        // An axis of order three or more makes the moments across it equal.
        const bool equalAcross = MomentsEqualAcross(moments, axis);
        if (n >= 3 && !equalAcross) n = test.carries(-1, 0, 5, 2) ? 2 : 0;
        if (n == 0 || 4 * n <= most) continue;
        for (const Candidate& c : CandidatesOf(test, n, equalAcross, VerticalAngles(test, sets, n))) {
            if (c.order <= (best ? best->order : beat)) break;
            const std::vector<Matrix3> group = GroupOf(c.generators);
            if (static_cast<int>(group.size()) != c.order) continue;
            Matrix3 fitted = TurnedAboutZ(frame, c.angle);
            const double deviation = FitGroup(atoms, group, fitted);
            if (deviation < 0 || deviation > kGroupFitLimit) continue;
            best = ElementGroup{c.groupCode, n, c.order, fitted};
            break;
        }
    }
    return best;
}

}  // namespace orbanex
