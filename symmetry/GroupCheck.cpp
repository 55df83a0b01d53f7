#include "symmetry/GroupCheck.h"

#include <cmath>
#include <vector>

#include "symmetry/Char4.h"
#include "symmetry/GroupFit.h"
#include "symmetry/OperationSearch.h"
#include "symmetry/PointGroupFrame.h"

namespace orbanex {
namespace {

// Matrices of a frame are exact up to the turns composed into it.
constexpr float kSameMatrix = 0.001f;
constexpr float kBisector = 0.7071068f;
constexpr double kTwoPi = 6.283185307179586;

bool Same(const Array<float>& a, const Array<float>& b) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (std::fabs(a(i, j) - b(i, j)) > kSameMatrix) return false;
    return true;
}

Array<float> Slot(const Array<float>& operationMatrices, int slot) {
    Array<float> R(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) R(i, j) = operationMatrices(slot, i, j);
    return R;
}

// A turn about z by 2 pi / n, either way round, followed by z to -z when improper.
bool IsTurnAboutZ(const Array<float>& R, int n, bool improper) {
    Array<float> E(3, 3);
    const double angle = kTwoPi / n;
    E(1, 1) = E(2, 2) = static_cast<float>(std::cos(angle));
    E(3, 3) = improper ? -1.0f : 1.0f;
    for (float sine : {1.0f, -1.0f}) {
        E(1, 2) = sine * static_cast<float>(std::sin(angle));
        E(2, 1) = -E(1, 2);
        if (Same(R, E)) return true;
    }
    return false;
}

// The order of the turn of a "  cn" or "  sn" generator of the group (the improper one of Dnd is
// of twice the axis order).
int TurnOrder(int groupCode, int axisOrder) {
    const int n = axisOrder == 0 ? 10 : axisOrder;
    return groupCode == kGroupDnd ? 2 * n : n;
}

bool IsThreeFold(const Array<float>& R) {
    const Array<float> cube = Multiply3(R, Multiply3(R, R));
    return Same(cube, IdentityMatrix3()) && std::fabs(R(1, 1) + R(2, 2) + R(3, 3)) < kSameMatrix;
}

// Whether generator matrix R is what `name` stands for.
bool IsNamed(const Array<float>& R, const Label4& name, int groupCode, int axisOrder) {
    const std::string text = LabelText(name);
    if (text == "  cn" || text == "  sn") return IsTurnAboutZ(R, TurnOrder(groupCode, axisOrder), text == "  sn");
    Array<float> E;
    return NamedOperation(name, groupCode, axisOrder, E) && Same(R, E);
}

Matrix3 ToMatrix3(const Array<float>& R) {
    Matrix3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = R(i + 1, j + 1);
    return m;
}

// Whether R still carries every atom within the coincidence tolerance onto the image recorded for
// it (block from `offset` of atomImages).
bool KeepsImages(const Array<float>& R, const Array<int>& atomImages, int offset, int nAtoms,
                 const Array<float>& x, const Array<float>& y, const Array<float>& z) {
    for (int i = 1; i <= nAtoms; ++i) {
        const int j = atomImages(offset + i);
        if (j < 1 || j > nAtoms) return false;
        const float px = R(1, 1) * x(i) + R(1, 2) * y(i) + R(1, 3) * z(i);
        const float py = R(2, 1) * x(i) + R(2, 2) * y(i) + R(2, 3) * z(i);
        const float pz = R(3, 1) * x(i) + R(3, 2) * y(i) + R(3, 3) * z(i);
        if (std::fabs(px - x(j)) > kCoincidence || std::fabs(py - y(j)) > kCoincidence ||
            std::fabs(pz - z(j)) > kCoincidence)
            return false;
    }
    return true;
}

}  // namespace

bool NamedOperation(const Label4& name, int groupCode, int axisOrder, Array<float>& R) {
    const std::string text = LabelText(name);
    R.allocate(3, 3);
    if (text == "  cn" || text == "  sn") {
        const double angle = kTwoPi / TurnOrder(groupCode, axisOrder);
        EROT(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), text == "  cn" ? 5 : 3, R,
             2);
        return true;
    }
    struct Diagonal {
        const char* name;
        float d[3];
    };
    constexpr Diagonal kDiagonals[] = {{"sigz", {1, 1, -1}},  {"sigy", {1, -1, 1}},  {"sigx", {-1, 1, 1}},
                                       {" c2x", {1, -1, -1}}, {" c2y", {-1, 1, -1}}, {" c2z", {-1, -1, 1}},
                                       {" inv", {-1, -1, -1}}};
    for (const Diagonal& d : kDiagonals)
        if (text == d.name) {
            for (int k = 1; k <= 3; ++k) R(k, k) = d.d[k - 1];
            return true;
        }
    if (text == "sigd" || text == " c2d") {
        EROT(kBisector, kBisector, text == "sigd" ? 2 : 1, R, 1);
        return true;
    }
    return false;
}

bool GeneratorsAreNamed(int groupCode, int axisOrder, const GroupTables& tables,
                        const Array<float>& operationMatrices) {
    const int count = tables.generatorCountTable(groupCode);
    const bool cubic = groupCode >= kGroupT;
    // "   t" of a cubic group stands for its first three slots.
    for (int slot = 1; slot <= count; ++slot) {
        const Array<float> R = Slot(operationMatrices, slot);
        const Label4 name = !cubic      ? Char4(tables.generatorNameTable(slot, groupCode))
                            : slot == 2 ? ToLabel4(" c2z")
                            : slot == 3 ? ToLabel4(" c2x")
                            : slot > 3  ? Char4(tables.generatorNameTable(slot - 2, groupCode))
                                        : ToLabel4("   t");
        if (!(cubic && slot == 1 ? IsThreeFold(R) : IsNamed(R, name, groupCode, axisOrder))) return false;
    }
    return true;
}

bool NamedGroupHolds(int groupCode, int axisOrder, const GroupTables& tables,
                     const Array<float>& operationMatrices, const Array<int>& atomImages, int nAtoms,
                     const Array<float>& x, const Array<float>& y, const Array<float>& z,
                     const Array<float>& mass) {
    if (!GeneratorsAreNamed(groupCode, axisOrder, tables, operationMatrices)) return false;
    const int count = tables.generatorCountTable(groupCode);
    std::vector<Array<float>> generators;
    for (int slot = 1; slot <= count; ++slot) generators.push_back(Slot(operationMatrices, slot));

    // Each carries the atoms onto atoms: onto the images it was found with, or, where the atoms
    // have moved since, onto others.
    Array<int> images(kOperationSlots * nAtoms);
    Array<float> matrices(kOperationSlots, 3, 3);
    for (int slot = 1; slot <= count; ++slot) {
        const Array<float>& R = generators[static_cast<std::size_t>(slot - 1)];
        if (KeepsImages(R, atomImages, (slot - 1) * nAtoms, nAtoms, x, y, z)) continue;
        int offset = 0, found = 0;
        MatchesMolecule(nAtoms, R, found, x, y, z, mass, images, matrices, offset);
        if (found == 0) return false;
    }

    // Together they make the group named.
    std::vector<Matrix3> named;
    for (const Array<float>& R : generators) named.push_back(ToMatrix3(R));
    const std::size_t order = static_cast<std::size_t>(GroupOrder(groupCode, axisOrder));
    return GroupOf(named, order).size() == order;
}

}  // namespace orbanex
