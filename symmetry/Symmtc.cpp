#include "symmetry/Symmtc.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "symmetry/ToleranceGrid.h"

namespace orbanex {
namespace {

// Sign triples (s1, s2, s3) of the operation kinds 1 to 5.
constexpr float kKindSigns[5][3] = {{1, -1, -1}, {1, -1, 1}, {1, 1, -1}, {-1, -1, -1}, {1, 1, 1}};

bool close(float a, float b) { return std::fabs(a - b) <= kCoincidence; }

// Cells well above the tolerance hold few atoms each (atoms lie an Angstrom or so apart); the reach
// covers the tolerance with room for the rounding of a difference.
constexpr float kCoincidenceCell = 0.5f;
constexpr float kCoincidenceReach = 0.011f;

// The atoms of the molecule in cells of position and mass, kept while the molecule is unchanged:
// the searches test one molecule against many operations between two turns of its frame.
class MoleculeGrid {
public:
    const ToleranceGrid<4>& of(int nAtoms, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                               const Array<float>& mass) {
        if (!same(nAtoms, x, x_) || !same(nAtoms, y, y_) || !same(nAtoms, z, z_) || !same(nAtoms, mass, mass_)) {
            x_.assign(x.data(), x.data() + nAtoms);
            y_.assign(y.data(), y.data() + nAtoms);
            z_.assign(z.data(), z.data() + nAtoms);
            mass_.assign(mass.data(), mass.data() + nAtoms);
            grid_.build(nAtoms, [&](int i) { return ToleranceGrid<4>::Point{x(i), y(i), z(i), mass(i)}; });
        }
        return grid_;
    }

private:
    static bool same(int n, const Array<float>& a, const std::vector<float>& kept) {
        return static_cast<int>(kept.size()) == n &&
               (n == 0 || std::memcmp(a.data(), kept.data(), sizeof(float) * static_cast<std::size_t>(n)) == 0);
    }
    std::vector<float> x_, y_, z_, mass_;
    ToleranceGrid<4> grid_{kCoincidenceCell, kCoincidenceReach};
};

// Orders entries 2 to count of list by increasing key, as a selection sort does that takes, of
// equal keys, the one furthest down the list: position p gets the last entry of smallest key among
// p .. count, which goes to p while the entry at p takes its place. Each step finds that entry
// through the positions of each key, so the order comes out the same in n log n steps.
void OrderNearestFirst(Array<int>& list, int count, const std::vector<float>& key) {
    std::map<float, std::set<int>> positions;  // key -> positions in the list holding it
    for (int p = 2; p <= count; ++p) positions[key[static_cast<std::size_t>(p)]].insert(p);
    std::vector<float> keyAt(key);
    for (int p = 2; p <= count - 1; ++p) {
        auto smallest = positions.begin();
        const int q = *smallest->second.rbegin();
        smallest->second.erase(std::prev(smallest->second.end()));
        if (q != p) {
            std::set<int>& moved = positions[keyAt[static_cast<std::size_t>(p)]];
            moved.erase(p);
            moved.insert(q);
            std::swap(list(p), list(q));
            std::swap(keyAt[static_cast<std::size_t>(p)], keyAt[static_cast<std::size_t>(q)]);
        }
        if (smallest->second.empty()) positions.erase(smallest);
    }
}

}  // namespace

float CentreDistance(const Array<float>& x, const Array<float>& y, const Array<float>& z, int i) {
    return std::sqrt(x(i) * x(i) + y(i) * y(i) + z(i) * z(i));
}

void EROT(const float& a, const float& b, const int& kind, Array<float>& R, const int& form) {
    const float s1 = kKindSigns[kind - 1][0], s2 = kKindSigns[kind - 1][1], s3 = kKindSigns[kind - 1][2];
    if (R.extent(1) != 3 || R.extent(2) != 3) R.allocate(3, 3);
    R.fill(0.0f);
    R(3, 3) = s3;
    if (form == 1) {
        R(1, 1) = s1 * a * a + s2 * b * b;
        R(1, 2) = R(2, 1) = (s1 - s2) * a * b;
        R(2, 2) = s2 * a * a + s1 * b * b;
    } else if (form == 2) {
        R(1, 1) = s1 * a;
        R(1, 2) = s1 * b;
        R(2, 1) = -s2 * b;
        R(2, 2) = s2 * a;
    }
}

void MatchesMolecule(const int& nAtoms, const Array<float>& R, int& found, const Array<float>& x,
                     const Array<float>& y, const Array<float>& z, const Array<float>& mass,
                     Array<int>& atomImages, Array<float>& operationMatrices, int& imageOffset) {
    found = 0;
    static MoleculeGrid molecule;
    const ToleranceGrid<4>& grid = molecule.of(nAtoms, x, y, z, mass);
    for (int i = 1; i <= nAtoms; ++i) {
        const float px = R(1, 1) * x(i) + R(1, 2) * y(i) + R(1, 3) * z(i);
        const float py = R(2, 1) * x(i) + R(2, 2) * y(i) + R(2, 3) * z(i);
        const float pz = R(3, 1) * x(i) + R(3, 2) * y(i) + R(3, 3) * z(i);
        // The lowest-numbered atom that matches: the first match of each cell, the lowest of those.
        int image = 0;
        const float m = mass(i);
        grid.forEachCell(
            {px, py, pz, m}, [&](std::span<const int> atoms, std::span<const ToleranceGrid<4>::Point> at) {
                for (std::size_t k = 0; k < atoms.size(); ++k) {
                    if (image != 0 && atoms[k] > image) break;
                    if (close(px, at[k][0]) && close(m, at[k][3]) && close(py, at[k][1]) && close(pz, at[k][2])) {
                        image = atoms[k];
                        break;
                    }
                }
            });
        if (image == 0) return;
        atomImages(imageOffset + i) = image;
    }
    found = 1;
    imageOffset += nAtoms;
    const int slot = nAtoms > 0 ? imageOffset / nAtoms : 1;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) operationMatrices(slot, a, b) = R(a, b);
}

void ListEquivalentAtoms(const int& atom, Array<int>& equivalentAtoms, int& count, const int& nAtoms,
                         const int& form, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                         const Array<float>& mass) {
    (void)form;  // only the sphere about the origin is used
    const float x0 = x(atom), y0 = y(atom), z0 = z(atom), m0 = mass(atom);
    equivalentAtoms(1) = atom;
    count = 1;
    const float r0 = CentreDistance(x, y, z, atom);
    for (int j = 1; j <= nAtoms; ++j) {
        if (j == atom) continue;
        if (close(m0, mass(j)) && close(r0, CentreDistance(x, y, z, j))) equivalentAtoms(++count) = j;
    }
    if (count < 3) return;
    std::vector<float> distance(static_cast<std::size_t>(count) + 1, 0.0f);
    for (int p = 2; p <= count; ++p) {
        const int j = equivalentAtoms(p);
        const float dx = x(j) - x0, dy = y(j) - y0, dz = z(j) - z0;
        distance[static_cast<std::size_t>(p)] = dx * dx + dy * dy + dz * dz;
    }
    OrderNearestFirst(equivalentAtoms, count, distance);
}

void TurnOperationMatrices(const int& count, Array<float>& operationMatrices, const Array<float>& S) {
    for (int i = 1; i <= count; ++i) {
        float w[3][3];
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) {
                float sum = 0;
                for (int l = 1; l <= 3; ++l)
                    for (int m = 1; m <= 3; ++m) sum += S(l, j) * operationMatrices(i, l, m) * S(m, k);
                w[j - 1][k - 1] = sum;
            }
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) operationMatrices(i, j, k) = w[j - 1][k - 1];
    }
}

}  // namespace orbanex
