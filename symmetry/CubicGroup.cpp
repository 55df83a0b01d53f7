#include "symmetry/CubicGroup.h"

#include <cmath>
#include <vector>

#include "symmetry/GroupTables.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/OperationSearch.h"
#include "symmetry/Symmtc.h"
#include "symmetry/ToleranceGrid.h"

namespace orbanex {

namespace {

constexpr float kPi = 3.141593f;
constexpr float kTetrahedralCosine = 0.33333f;
constexpr float kCosineTolerance = 0.0001f;
constexpr float kCubeAxisShare = 0.61238f;
constexpr float kHalfRoot2 = 0.7071068f;
// Cells of mass and radius for the shell search: a little wider than the tolerance's reach.
constexpr float kShellCell = 0.5f;
constexpr float kShellReach = 0.011f;

struct Vec {
    float x, y, z;
};

Vec Position(int i, const Array<float>& x, const Array<float>& y, const Array<float>& z) {
    return {x(i), y(i), z(i)};
}
float Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vec& a) { return std::sqrt(Dot(a, a)); }
float Distance(const Vec& a, const Vec& b) { return Length({a.x - b.x, a.y - b.y, a.z - b.z}); }

// For each place k of the shell's list, the last place of the run of atoms next to it in the list
// that sit exactly where its atom sits.
std::vector<int> SamePlaceRunEnds(const Array<int>& list, int count, const Array<float>& x, const Array<float>& y,
                                  const Array<float>& z) {
    std::vector<int> end(static_cast<std::size_t>(count) + 2, 0);
    for (int k = count; k >= 1; --k) {
        const int a = list(k), b = k < count ? list(k + 1) : 0;
        const bool same = b != 0 && x(a) == x(b) && y(a) == y(b) && z(a) == z(b) &&
                          std::signbit(x(a)) == std::signbit(x(b)) && std::signbit(y(a)) == std::signbit(y(b)) &&
                          std::signbit(z(a)) == std::signbit(z(b));
        end[static_cast<std::size_t>(k)] = same ? end[static_cast<std::size_t>(k) + 1] : k;
    }
    return end;
}

}  // namespace

void FindSmallestShell(Array<int>& list, const int& nAtoms, int& count, const Array<float>& x,
                       const Array<float>& y, const Array<float>& z, const Array<float>& mass) {
    // The shell of each free atom is what ListEquivalentAtoms would list for it; only its size and
    // its members count here, so they are found through cells of mass and distance from the centre.
    std::vector<float> radius(static_cast<std::size_t>(nAtoms) + 1, 0.0f);
    for (int i = 1; i <= nAtoms; ++i) radius[static_cast<std::size_t>(i)] = CentreDistance(x, y, z, i);
    ToleranceGrid<2> shells(kShellCell, kShellReach);
    shells.build(nAtoms, [&](int i) {
        return ToleranceGrid<2>::Point{mass(i), radius[static_cast<std::size_t>(i)]};
    });
    auto equivalent = [](float a, float b) { return std::fabs(a - b) <= kCoincidence; };

    std::vector<bool> free(static_cast<std::size_t>(nAtoms) + 1, true);
    int best = 1000;
    int seed = 0;
    for (int i = 1; i <= nAtoms; ++i) {
        if (!free[i]) continue;
        const float m0 = mass(i), r0 = radius[static_cast<std::size_t>(i)];
        int members = 1;
        free[i] = false;
        shells.forEachCell({m0, r0}, [&](std::span<const int> atoms, std::span<const ToleranceGrid<2>::Point> at) {
            for (std::size_t k = 0; k < atoms.size(); ++k)
                if (atoms[k] != i && equivalent(m0, at[k][0]) && equivalent(r0, at[k][1])) {
                    ++members;
                    free[atoms[k]] = false;
                }
        });
        if (members >= 2 && members < best) {
            best = members;
            seed = i;
        }
    }
    if (seed == 0) seed = 1;
    count = 0;
    if (nAtoms > 0) ListEquivalentAtoms(seed, list, count, nAtoms, 2, x, y, z, mass);
}

void AxisOperationMatrix(const float& vx, const float& vy, const float& vz, const int& kind, const int& order,
                         Array<float>& R) {
    const float rxy = std::sqrt(vx * vx + vy * vy);
    const float r = std::sqrt(vx * vx + vy * vy + vz * vz);
    const float ct = vz / r, st = rxy / r;
    float cp = 1.0f, sp = 0.0f;
    if (rxy >= 0.01f) {
        cp = vx / rxy;
        sp = vy / rxy;
    }
    Array<float> Q(3, 3);
    Q(1, 1) = ct * cp;
    Q(1, 2) = ct * sp;
    Q(1, 3) = -st;
    Q(2, 1) = -sp;
    Q(2, 2) = cp;
    Q(2, 3) = 0.0f;
    Q(3, 1) = st * cp;
    Q(3, 2) = st * sp;
    Q(3, 3) = ct;
    if (kind == 10) {
        R = Q;
        return;
    }
    const float angle = 2.0f * kPi / static_cast<float>(order);
    Array<float> M(3, 3);
    EROT(std::cos(angle), std::sin(angle), kind, M, 2);
    R = Multiply3(Transpose3(Q), Multiply3(M, Q));
}

namespace {

// The axis of the three-fold rotation an equilateral triangle of the shell suggests: through the
// triangle's centre, or for a triangle about the centre its normal, made a unit vector so that the
// tetrahedral-angle test holds for it too. False when the triangle gives no axis.
bool TriangleAxis(const Vec& r1, const Vec& ri, const Vec& rj, Vec& v) {
    const Vec sum{r1.x + ri.x + rj.x, r1.y + ri.y + rj.y, r1.z + ri.z + rj.z};
    const float sumLength = Length(sum);
    if (sumLength > kCoincidence) {
        v = {sum.x / sumLength, sum.y / sumLength, sum.z / sumLength};
        return true;
    }
    const Vec n = Cross(r1, ri);
    const float nLength = Length(n);
    if (nLength <= 0.0f) return false;
    v = {n.x / nLength, n.y / nLength, n.z / nLength};
    return true;
}

// Two three-fold axes at the tetrahedral angle, w and then v, from the equilateral triangles of
// the shell's seed atom with two more of its atoms. Only w's operation stays recorded; a second
// axis at another angle is forgotten, and the search goes on from w.
bool FindThreeFoldPair(const OperationSearch& search, const Array<int>& list, int listLength, Array<float>& R,
                       Vec& w, Vec& v) {
    const Array<float>& x = search.x;
    const Array<float>& y = search.y;
    const Array<float>& z = search.z;
    const Vec r1 = Position(list(1), x, y, z);
    int k3 = -1;
    int found = 0;
    const std::vector<int> runEnd = SamePlaceRunEnds(list, listLength, x, y, z);
    for (int i = 2; i <= listLength - 1; ++i) {
        for (int j = i + 1; j <= listLength; ++j) {
            // A triangle whose corners sit where those of the two before it sat does what they
            // did, which a third time changes nothing: the rest of such a run is passed over.
            if (j >= i + 3 && runEnd[j - 2] >= j) {
                j = runEnd[j];
                continue;
            }
            const Vec ri = Position(list(i), x, y, z);
            const Vec rj = Position(list(j), x, y, z);
            const float d1 = Distance(r1, ri), d2 = Distance(r1, rj), d3 = Distance(ri, rj);
            // The shell lists its atoms nearest to the seed first, so once rj is too far from the
            // seed, every later atom is too.
            if (d2 > d1 && std::fabs(d1 - d2) > kCoincidence) break;
            if (std::fabs(d1 - d2) > kCoincidence || std::fabs(d2 - d3) > kCoincidence) continue;
            if (!TriangleAxis(r1, ri, rj, v)) continue;
            AxisOperationMatrix(v.x, v.y, v.z, 5, 3, R);
            search.matches(R, found);
            k3 += found;
            if (found == 1 && k3 == 0) {
                w = v;
            } else if (found == 1 && k3 == 1) {
                if (std::fabs(std::fabs(Dot(v, w)) - kTetrahedralCosine) <= kCosineTolerance) return true;
                search.offset = search.nAtoms;
                k3 = 0;
            }
        }
    }
    return false;
}

// A cube axis from the two three-fold axes.
Vec CubeAxis(const Vec& v, const Vec& w) {
    const float g = Dot(v, w);
    if (std::fabs(g + kTetrahedralCosine) <= kCosineTolerance) return {w.x + v.x, w.y + v.y, w.z + v.z};
    Vec u = Cross(w, v);
    const float uLength = Length(u);
    u = {u.x / uLength, u.y / uLength, u.z / uLength};
    return {u.x + kCubeAxisShare * (v.x + w.x), u.y + kCubeAxisShare * (v.y + w.y),
            u.z + kCubeAxisShare * (v.z + w.z)};
}

// The turn T that carries the cube axis q onto z and then the other cube axes onto x and y (w
// tells where they lie); returned transposed, as the molecule and the frame are turned by it.
Array<float> CubeFrameTurn(const Vec& q, const Vec& w) {
    Array<float> Q(3, 3);
    AxisOperationMatrix(q.x, q.y, q.z, 10, 0, Q);
    float a = Q(1, 1) * w.x + Q(1, 2) * w.y + Q(1, 3) * w.z;
    float b = Q(2, 1) * w.x + Q(2, 2) * w.y + Q(2, 3) * w.z;
    const float ab = std::sqrt(a * a + b * b);
    a = a / ab * kHalfRoot2;
    b = b / ab * kHalfRoot2;
    Array<float> M(3, 3);
    EROT(a - b, a + b, 5, M, 2);
    return Transpose3(Multiply3(M, Q));
}

// Two three-fold axes accepted within the tolerance do not make a cube frame unless the two-fold
// axes along z and x are there too: every cubic group names them as generators 2 and 3.
bool HasCubeTwoFoldAxes(const OperationSearch& search, const Array<float>& d2hTable, Array<float>& R) {
    int fZ = 0, fX = 0;
    D2hOperation(d2hTable, 7, R);
    search.matches(R, fZ);
    EROT(1.0f, 0.0f, 1, R, 1);
    search.matches(R, fX);
    return !(fZ == 0 || fX == 0);
}

// In the cube frame: a two-fold axis along the diagonal of x and y makes the group O or Oh, else
// the mirror through that diagonal Td; the inversion makes Oh or Th.
int CubicGroupCode(const OperationSearch& search, Array<float>& R) {
    int fD = 0, fR = 0, fI = 0;
    EROT(kHalfRoot2, kHalfRoot2, 1, R, 1);
    search.matches(R, fD);
    if (fD == 0) {
        EROT(kHalfRoot2, kHalfRoot2, 2, R, 1);
        search.matches(R, fR);
    }
    EROT(1.0f, 0.0f, 4, R, 2);
    search.matches(R, fI);
    if (fD != 0) return fI == 1 ? kGroupOh : kGroupO;
    int groupCode = kGroupT;
    if (fI == 1) groupCode = kGroupTh;
    if (fR == 1) groupCode = kGroupTd;
    return groupCode;
}

}  // namespace

void FindCubicGroup(const int& nAtoms, Array<float>& x, Array<float>& y, Array<float>& z, const Array<float>& mass,
                    Array<int>& atomImages, Array<float>& operationMatrices, Array<float>& axisFrame,
                    Array<int>& doublingList, const Array<float>& d2hTable, int& groupCode, int& searchStatus,
                    int& listLength) {
    searchStatus = kCubicFound;
    int offset = 0;
    const OperationSearch search{nAtoms, x, y, z, mass, atomImages, operationMatrices, offset};
    FindSmallestShell(doublingList, nAtoms, listLength, x, y, z, mass);
    Array<float> R(3, 3);
    Vec w{}, v{};
    if (listLength < 4 || !FindThreeFoldPair(search, doublingList, listLength, R, w, v)) {
        searchStatus = kCubicNotFound;
        return;
    }

    const Array<float> turnT = CubeFrameTurn(CubeAxis(v, w), w);
    const Array<float> inputX = x, inputY = y, inputZ = z, inputFrame = axisFrame;
    ComposeFrame(axisFrame, turnT);
    TurnOperationMatrices(1, operationMatrices, turnT);
    TurnAtoms(turnT, nAtoms, x, y, z);

    offset = nAtoms;
    if (!HasCubeTwoFoldAxes(search, d2hTable, R)) {
        // The search fails as it does without axes, leaving the molecule as it was.
        x = inputX;
        y = inputY;
        z = inputZ;
        axisFrame = inputFrame;
        searchStatus = kCubicNotFound;
        return;
    }
    groupCode = CubicGroupCode(search, R);
}

}  // namespace orbanex
