#include "builder/routs/RoutsSymmetry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <unordered_map>
#include <vector>

#include "builder/routs/RoutsEdit.h"
#include "builder/routs/RoutsGrid.h"
#include "modelfolder/Error.h"

using modelfolder::Model;
using modelfolder::Vector;

namespace {

constexpr double Tolerance = 0.001;

// Finds the first atom (lowest index) within the tolerance of a point. The atoms are kept in a
// hash grid of cells of twice the tolerance, so a search looks into the one to eight cells that
// the tolerance box around the point touches; atoms too far out for the grid (or not finite) are
// searched one by one.
class CoincidenceIndex {
public:
    CoincidenceIndex(const Model<float>& model, std::size_t expectedAtoms) : model_(model) {
        heads_.reserve(expectedAtoms);
        next_.reserve(expectedAtoms);
        for (int j = 0; j < model.nAtoms; ++j) add(j);
    }

    void add(int j) {
        const auto& c = model_.Coords[j];
        GridKey key;
        next_.push_back(-1);
        if (GridKeyOf({double(c[0]), double(c[1]), double(c[2])}, CellSize, key)) {
            auto [it, added] = heads_.try_emplace(key, j);
            if (!added) {
                next_[j] = it->second;
                it->second = j;
            }
        } else {
            outside_.push_back(j);
        }
    }

    // 0-based index of the first atom strictly within the tolerance, or -1.
    int find(const Vector& p) const {
        int best = std::numeric_limits<int>::max();
        constexpr double Reach = Tolerance * 1.01;
        GridKey lo, hi;
        if (GridKeyOf({p[0] - Reach, p[1] - Reach, p[2] - Reach}, CellSize, lo) &&
            GridKeyOf({p[0] + Reach, p[1] + Reach, p[2] + Reach}, CellSize, hi)) {
            for (auto x = lo.x; x <= hi.x; ++x)
                for (auto y = lo.y; y <= hi.y; ++y)
                    for (auto z = lo.z; z <= hi.z; ++z) {
                        const auto it = heads_.find(GridKey{x, y, z});
                        if (it == heads_.end()) continue;
                        // A cell lists its atoms from the last added to the first.
                        for (int j = it->second; j >= 0; j = next_[j])
                            if (j < best && near(j, p)) best = j;
                    }
        }
        for (int j : outside_) {
            if (j >= best) break;
            if (near(j, p)) best = j;
        }
        return best == std::numeric_limits<int>::max() ? -1 : best;
    }

private:
    static constexpr double CellSize = 2 * Tolerance;

    bool near(int j, const Vector& p) const {
        const auto& c = model_.Coords[j];
        const Vector d{double(c[0]) - p[0], double(c[1]) - p[1], double(c[2]) - p[2]};
        return modelfolder::VectorLength(d) < Tolerance;
    }

    const Model<float>& model_;
    std::unordered_map<GridKey, int, GridKeyHash> heads_;  // newest atom of each cell
    std::vector<int> next_;                                // the atom added before it, or -1
    std::vector<int> outside_;
};

// The atom number at `image`: an atom already there, or a new one copied from atom `source`.
int placeImage(Model<float>& model, CoincidenceIndex& index, const Vector& image, int source) {
    const int j = index.find(image);
    if (j >= 0) return j + 1;
    model.Coords.push_back(StoredPosition(image));
    model.Masses.push_back(model.Masses[source]);
    model.Symbols.push_back(model.Symbols[source]);
    ++model.nAtoms;
    index.add(model.nAtoms - 1);
    return model.nAtoms;
}

// Appends (u, v) unless (u, v) or (v, u) is a bond already.
class BondAppender {
public:
    BondAppender(Model<float>& model, std::size_t expectedBonds) : model_(model) {
        known_.reserve(expectedBonds);
        model.Bonds.reserve(expectedBonds);
        for (int b = 0; b < model.nBonds; ++b)
            known_.insert(AtomPairKey(model.Bonds[b].atom1, model.Bonds[b].atom2));
    }
    void append(int u, int v) {
        if (!known_.insert(AtomPairKey(u, v)).second) return;
        modelfolder::TBond bond;
        bond.atom1 = u;
        bond.atom2 = v;
        model_.Bonds.push_back(bond);
        ++model_.nBonds;
    }

private:
    Model<float>& model_;
    std::unordered_set<std::uint64_t> known_;
};

// A bond whose atoms the image map covers (a model read from files may hold others).
bool inRange(const modelfolder::TBond& bond, int n0) {
    return bond.atom1 >= 1 && bond.atom1 <= n0 && bond.atom2 >= 1 && bond.atom2 <= n0;
}

Vector widened(const modelfolder::Coord<float>& c) { return {double(c[0]), double(c[1]), double(c[2])}; }

}  // namespace

namespace {

// Adds the images image(p, k), k = 0 .. copies - 1, atom by atom and for each atom by k, then
// carries every bond over to each set of images.
template <typename Image>
void addImages(Model<float>& model, int copies, Image image) {
    const int n0 = model.nAtoms;
    std::vector<int> map(static_cast<std::size_t>(n0) * copies);
    // Room for every image to be new (within reason: a huge order need not be met at once).
    constexpr std::size_t ReserveLimit = std::size_t(1) << 20;
    const std::size_t most = std::min(static_cast<std::size_t>(n0) * (copies + 1), ReserveLimit);
    model.Coords.reserve(most);
    model.Masses.reserve(most);
    model.Symbols.reserve(most);
    CoincidenceIndex index(model, most);
    try {
        for (int i = 0; i < n0; ++i) {
            const Vector p = widened(model.Coords[i]);
            for (int k = 0; k < copies; ++k)
                map[static_cast<std::size_t>(i) * copies + k] = placeImage(model, index, image(p, k), i);
        }
    } catch (...) {
        // An image out of range adds none: the new atoms go again, and no bond was added yet.
        model.Coords.resize(static_cast<std::size_t>(n0));
        model.Masses.resize(static_cast<std::size_t>(n0));
        model.Symbols.resize(static_cast<std::size_t>(n0));
        model.nAtoms = n0;
        throw;
    }
    const int b0 = model.nBonds;
    BondAppender bonds(model, std::min(static_cast<std::size_t>(b0) * (copies + 1), ReserveLimit));
    for (int b = 0; b < b0; ++b) {
        const modelfolder::TBond bond = model.Bonds[b];
        if (!inRange(bond, n0)) continue;
        for (int k = 0; k < copies; ++k)
            bonds.append(map[static_cast<std::size_t>(bond.atom1 - 1) * copies + k],
                         map[static_cast<std::size_t>(bond.atom2 - 1) * copies + k]);
    }
}

}  // namespace

void ApplyMirrorOrInversion(Model<float>& model, const Vector& normal) {
    const bool inversion = modelfolder::VectorLength(normal) < Tolerance;
    addImages(model, 1, [&](const Vector& p, int) {
        Vector image;
        if (inversion) {
            image = {-p[0], -p[1], -p[2]};
        } else {
            const double dot = normal[0] * p[0] + normal[1] * p[1] + normal[2] * p[2];
            for (int k = 0; k < 3; ++k) image[k] = p[k] - 2 * dot * normal[k];
        }
        return image;
    });
}

void ApplySymmetryAxis(Model<float>& model, const Vector& axis, int n) {
    if (n < 1 && model.nAtoms > 0) throw modelfolder::Error("Range check error");
    if (n <= 1 || model.nAtoms <= 0) return;
    // A mistyped order would otherwise grow the model until memory runs out and the unsaved
    // model is lost; the check comes before anything changes.
    constexpr long long maxAtoms = 10'000'000;
    if (static_cast<long long>(n) * model.nAtoms > maxAtoms)
        throw modelfolder::Error("Axis order " + std::to_string(n) + " could make more than " +
                                 std::to_string(maxAtoms) + " atoms");
    std::vector<modelfolder::Matrix> turns;
    for (int k = 1; k < n; ++k) turns.push_back(modelfolder::MakeRotationMatrix(axis, 2 * k * 3.1415926 / n));
    addImages(model, n - 1,
              [&](const Vector& p, int k) { return modelfolder::MultiplyMatrixVector(turns[k], p); });
}
