#include "symmetry/GroupFit.h"

#include <cmath>
#include <limits>

#include "symmetry/ToleranceGrid.h"

namespace orbanex {
namespace {

// An image further off than this is no image: the fit judges molecules symmetric to thousandths.
constexpr double kImageReach = 0.05;
constexpr float kSameMass = 0.01f;
constexpr int kTurns = 4;
constexpr double kSettled = 1e-10;

// Operations composed from turns of a frame in single precision agree to far better than this;
// two different operations of a point group differ by far more.
bool SameMatrix(const Matrix3& a, const Matrix3& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(a[i][j] - b[i][j]) > 0.001) return false;
    return true;
}

// The mean image of every atom under the group, at `q`; false when some image is missing.
bool MeanImages(const std::vector<Point>& q, const std::vector<double>& mass, const std::vector<Matrix3>& group,
                std::vector<Point>& mean) {
    const int n = static_cast<int>(q.size());
    ToleranceGrid<4> grid(0.5f, static_cast<float>(kImageReach) + 0.001f);
    grid.build(n, [&](int i) {
        const Point& p = q[static_cast<std::size_t>(i - 1)];
        return ToleranceGrid<4>::Point{static_cast<float>(p[0]), static_cast<float>(p[1]),
                                       static_cast<float>(p[2]),
                                       static_cast<float>(mass[static_cast<std::size_t>(i - 1)])};
    });
    mean.assign(q.size(), Point{0, 0, 0});
    std::vector<int> takenBy(q.size());
    for (std::size_t g = 0; g < group.size(); ++g) {
        const Matrix3& R = group[g];
        const Matrix3 back = Transposed(R);
        std::fill(takenBy.begin(), takenBy.end(), -1);
        for (std::size_t i = 0; i < q.size(); ++i) {
            const Point p = Apply(R, q[i]);
            const float m = static_cast<float>(mass[i]);
            int image = 0;
            double nearest = kImageReach;
            grid.forEachCell({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), m},
                             [&](std::span<const int> atoms, std::span<const ToleranceGrid<4>::Point> at) {
                                 for (std::size_t k = 0; k < atoms.size(); ++k) {
                                     if (std::fabs(at[k][3] - m) > kSameMass) continue;
                                     const double d =
                                         Length(Combined(1, p, -1, q[static_cast<std::size_t>(atoms[k] - 1)]));
                                     if (d <= nearest) nearest = d, image = atoms[k];
                                 }
                             });
            if (image == 0 || takenBy[static_cast<std::size_t>(image - 1)] >= 0) return false;
            takenBy[static_cast<std::size_t>(image - 1)] = static_cast<int>(i);
            // The image carried back onto atom i's place.
            mean[i] = Combined(1, mean[i], 1.0 / static_cast<double>(group.size()),
                               Apply(back, q[static_cast<std::size_t>(image - 1)]));
        }
    }
    return true;
}

// The small turn w (axis times angle) that brings q nearest to `mean`, weighted by mass: the
// solution of I w = sum of m q x (mean - q), I the inertia tensor of q.
Point BestTurn(const std::vector<Point>& q, const std::vector<double>& mass, const std::vector<Point>& mean) {
    Matrix3 inertia{};
    Point torque{0, 0, 0};
    for (std::size_t i = 0; i < q.size(); ++i) {
        const Point& p = q[i];
        const double r2 = Dot(p, p);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) inertia[a][b] += mass[i] * ((a == b ? r2 : 0) - p[a] * p[b]);
        torque = Combined(1, torque, mass[i], Cross(p, Combined(1, mean[i], -1, p)));
    }
    // A turn about the axis of a linear molecule moves nothing; a little stiffness keeps it 0.
    const double trace = inertia[0][0] + inertia[1][1] + inertia[2][2];
    for (int a = 0; a < 3; ++a) inertia[a][a] += 1e-9 * trace + std::numeric_limits<double>::min();
    const Point c0 = Cross(inertia[1], inertia[2]), c1 = Cross(inertia[2], inertia[0]),
                c2 = Cross(inertia[0], inertia[1]);
    const double det = Dot(inertia[0], c0);
    if (det == 0) return {0, 0, 0};
    // The inverse of a symmetric matrix has the cofactor rows as rows.
    return {Dot(c0, torque) / det, Dot(c1, torque) / det, Dot(c2, torque) / det};
}

}  // namespace

std::vector<Matrix3> GroupOf(const std::vector<Matrix3>& generators, std::size_t limit) {
    std::vector<Matrix3> group{Identity3()};
    for (std::size_t k = 0; k < group.size(); ++k)
        for (const Matrix3& g : generators) {
            const Matrix3 product = Multiply(g, group[k]);
            bool known = false;
            for (const Matrix3& h : group) known = known || SameMatrix(h, product);
            if (known) continue;
            if (group.size() == limit) return {};
            group.push_back(product);
        }
    return group;
}

double FitGroup(const Atoms& atoms, const std::vector<Matrix3>& group, Matrix3& frame) {
    std::vector<Point> q;
    for (const Point& p : atoms.at) q.push_back(Apply(frame, p));
    std::vector<Point> mean;
    for (int turn = 0; turn <= kTurns; ++turn) {
        if (!MeanImages(q, atoms.mass, group, mean)) return -1;
        if (turn == kTurns) break;
        const Point w = BestTurn(q, atoms.mass, mean);
        if (Length(w) < kSettled) break;
        const Matrix3 Q = TurnAbout(w);
        for (Point& p : q) p = Apply(Q, p);
        frame = Multiply(Q, frame);
    }
    double deviation = 0;
    for (std::size_t i = 0; i < q.size(); ++i)
        deviation = std::max(deviation, Length(Combined(1, q[i], -1, mean[i])));
    return deviation;
}

}  // namespace orbanex
