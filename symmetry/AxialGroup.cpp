#include "symmetry/AxialGroup.h"

#include <cmath>

#include "symmetry/Char4.h"
#include "symmetry/GroupCheck.h"
#include "symmetry/OperationSearch.h"
#include "symmetry/PointGroupFrame.h"

namespace orbanex {

namespace {

constexpr float kPi = 3.141593f;

void CopySlot(int from, int to, int nAtoms, Array<int>& atomImages, Array<float>& operationMatrices) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) operationMatrices(to, r, c) = operationMatrices(from, r, c);
    for (int i = 1; i <= nAtoms; ++i) atomImages((to - 1) * nAtoms + i) = atomImages((from - 1) * nAtoms + i);
}

// Main axis: the largest order (2 to 10) of a rotation about z, then an improper axis of twice
// that order (fS). Only the last operation found stays recorded, as slot 1. (dx, dy) is left at
// the last rotation tried, the direction a linear molecule without direction vectors is turned by.
void findMainAxis(const OperationSearch& search, Array<float>& R, int& axisOrder, int& fS, float& dx, float& dy) {
    int found = 0;
    for (int k = 2; k <= 10; ++k) {
        const float angle = 2.0f * kPi / static_cast<float>(k);
        dx = std::cos(angle);
        dy = std::sin(angle);
        EROT(dx, dy, 5, R, 2);
        search.matches(R, found);
        if (found == 1) axisOrder = k;
    }
    if (axisOrder != 1) {
        const float angle = kPi / static_cast<float>(axisOrder);
        EROT(std::cos(angle), std::sin(angle), 3, R, 2);
        search.matches(R, fS);
    }
    if (search.offset > 0) {
        CopySlot(search.offset / search.nAtoms, 1, search.nAtoms, search.atomImages, search.operationMatrices);
        search.offset = search.nAtoms;
    }
}

// Linear molecule: the first direction vector, seen in the current frame, becomes +x. A vector
// (nearly) along the axis gives no direction to turn to (turn := false): the group is the same
// without the turn. Any other projection is made a unit one, so that the turn stays a rotation.
void linearDirection(const int& svecCount, const Array<float>& svec, const Array<float>& axisFrame, float& dx,
                     float& dy, bool& turn, int& linearMark, int& searchStatus) {
    if (svecCount == 0) return;
    linearMark = kLinearMark;
    if (svecCount != 2) searchStatus = kAxialLinearVectors;
    dx = svec(1, 1) * axisFrame(1, 1) + svec(1, 2) * axisFrame(2, 1) + svec(1, 3) * axisFrame(3, 1);
    dy = svec(1, 1) * axisFrame(1, 2) + svec(1, 2) * axisFrame(2, 2) + svec(1, 3) * axisFrame(3, 2);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < kCoincidence) {
        turn = false;
    } else {
        dx /= length;
        dy /= length;
    }
}

// A vertical element (two-fold axis fC or mirror fV containing z) through one of the first `half`
// equivalent atoms or the midpoint of it and the next one with the reference atom; (dx, dy) its
// direction, else the reference atom's.
void findVerticalDirection(const OperationSearch& search, Array<float>& R, const Array<int>& doublingList,
                           int half, int reference, float& dx, float& dy, int& fC, int& fV) {
    const Array<float>& x = search.x;
    const Array<float>& y = search.y;
    auto testVertical = [&](float ux, float uy) {
        EROT(ux, uy, 1, R, 1);
        search.matches(R, fC);
        EROT(ux, uy, 2, R, 1);
        search.matches(R, fV);
        return fC == 1 || fV == 1;
    };
    bool vertical = false;
    for (int p = 1; p <= half && !vertical; ++p) {
        const int atom = doublingList(p);
        const float rho = std::sqrt(x(atom) * x(atom) + y(atom) * y(atom));
        // An equivalent atom on the axis gives no direction of its own.
        if (rho >= kCoincidence) {
            dx = x(atom) / rho;
            dy = y(atom) / rho;
            vertical = testVertical(dx, dy);
        }
        if (!vertical) {
            const int a = doublingList(p + 1), b = doublingList(1);
            const float mx = (x(a) + x(b)) / 2.0f, my = (y(a) + y(b)) / 2.0f;
            const float mrho = std::sqrt(mx * mx + my * my);
            if (mrho >= kCoincidence) {
                dx = mx / mrho;
                dy = my / mrho;
                vertical = testVertical(dx, dy);
            }
        }
    }
    if (!vertical) {
        const float rho = std::sqrt(x(reference) * x(reference) + y(reference) * y(reference));
        dx = x(reference) / rho;
        dy = y(reference) / rho;
    }
}

// Dihedral correction: with an improper axis the two-fold axes lie between the mirrors.
void dihedralCorrection(const OperationSearch& search, Array<float>& R, int axisOrder, float& dx, float& dy,
                        int& fC) {
    search.offset = search.nAtoms;
    const float angle = kPi / static_cast<float>(2 * axisOrder);
    const float c = std::cos(angle), s = std::sin(angle);
    const float tx = dx * c - dy * s;
    const float ty = dy * c + dx * s;
    dx = tx;
    dy = ty;
    EROT(dx, dy, 1, R, 1);
    search.matches(R, fC);
}

// Turns the frame so that the direction (dx, dy) becomes +x; returns the turn.
Array<float> turnFrame(float dx, float dy, Array<float>& R, int nAtoms, Array<float>& x, Array<float>& y,
                       Array<float>& axisFrame) {
    EROT(dx, dy, 5, R, 2);
    Array<float> turnT = Transpose3(R);
    ComposeFrame(axisFrame, turnT);
    for (int i = 1; i <= nAtoms; ++i) {
        const float px = x(i), py = y(i);
        x(i) = dx * px + dy * py;
        y(i) = -dy * px + dx * py;
    }
    return turnT;
}

// The group from the elements found; an improper axis doubles the order of S2n. An axis of
// order 10, the highest tried, is named as a linear molecule's (order 0) in a linear molecule and
// wherever a vertical element was found; without one the order stays, and the group is Cn, Cnh
// or S2n, whose generators the search has found.
void classify(bool linear, int fS, int fC, int fV, int fH, int& axisOrder, int& groupCode) {
    if (axisOrder >= 10 && (linear || fC == 1 || fV == 1)) {
        axisOrder = 0;
        groupCode = fH == 1 ? kGroupDnh : kGroupCnv;
    } else if (fS == 1) {
        if (fC == 1) {
            groupCode = kGroupDnd;
        } else {
            axisOrder = 2 * axisOrder;
            groupCode = kGroupS2n;
        }
    } else {
        const int t = fV + fH;
        if (t == 0) groupCode = fC == 1 ? kGroupDn : kGroupCn;
        else if (t == 1) groupCode = fV == 1 ? kGroupCnv : kGroupCnh;
        else groupCode = kGroupDnh;
    }
}

// Where the axis order makes the inversion a generator, the generator tables name it.
void nameInversionGenerators(int axisOrder, GroupTables& tables) {
    const std::int32_t inv = Word4(" inv");
    if (axisOrder % 2 == 0) {
        tables.generatorNameTable(2, kGroupCnh) = inv;
        tables.generatorNameTable(3, kGroupDnh) = inv;
    } else {
        tables.generatorNameTable(3, kGroupDnd) = inv;
        tables.generatorCountTable(kGroupDnd) = 3;
    }
    if (axisOrder % 4 != 0) {
        tables.generatorNameTable(2, kGroupS2n) = inv;
        tables.generatorCountTable(kGroupS2n) = 2;
    }
}

// The generator names that depend on the parity of the axis order, both ways: an earlier search of
// the run may have named them for the other parity.
void nameParityGenerators(int axisOrder, GroupTables& tables) {
    const std::int32_t inv = Word4(" inv"), sigz = Word4("sigz"), blank = Word4("    ");
    const bool even = axisOrder % 2 == 0;
    tables.generatorNameTable(2, kGroupCnh) = even ? inv : sigz;
    tables.generatorNameTable(3, kGroupDnh) = even ? inv : sigz;
    tables.generatorNameTable(3, kGroupDnd) = even ? blank : inv;
    tables.generatorCountTable(kGroupDnd) = even ? 2 : 3;
    tables.generatorNameTable(2, kGroupS2n) = axisOrder % 4 != 0 ? inv : blank;
    tables.generatorCountTable(kGroupS2n) = axisOrder % 4 != 0 ? 2 : 1;
}

// Where the elements found do not close (one of them missed the tolerance where a product of
// others met it), the classification above can name a generator that is not in its slot. Instead:
// every candidate element tested again in the final frame, and the largest group all of whose
// generators are found, recorded in the order of its names. n: the order of the rotation about z.
// False when not even that rotation is found in the final frame.
bool RecordLargestNamedGroup(const OperationSearch& search, int n, GroupTables& tables, int& groupCode,
                             int& axisOrder) {
    auto found = [&search](const char* name, int code, int order) {
        Array<float> R;
        NamedOperation(ToLabel4(name), code, order, R);
        int f = 0;
        search.offset = 0;
        search.matches(R, f);
        return f == 1;
    };
    if (!found("  cn", kGroupCn, n)) return false;
    const bool fS = found("  sn", kGroupDnd, n), fC = found(" c2x", kGroupDn, n), fV = found("sigy", kGroupCnv, n);
    const bool fI = found(" inv", kGroupCn, n), fH = found("sigz", kGroupCnh, n);
    const bool horizontal = n % 2 == 0 ? fI : fH;
    if (fS && fC && (n % 2 == 0 || fI)) groupCode = kGroupDnd;
    else if (fS && (n % 2 == 0 || fI)) groupCode = kGroupS2n;
    else if (fC && horizontal) groupCode = kGroupDnh;
    else if (fV) groupCode = kGroupCnv;
    else if (horizontal) groupCode = kGroupCnh;
    else if (fC) groupCode = kGroupDn;
    else groupCode = kGroupCn;
    return RecordAxialGroup(search.nAtoms, search.x, search.y, search.z, search.mass, search.atomImages,
                            search.operationMatrices, tables, groupCode, n, axisOrder);
}

}  // namespace

bool RecordAxialGroup(int nAtoms, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                      const Array<float>& mass, Array<int>& atomImages, Array<float>& operationMatrices,
                      GroupTables& tables, int groupCode, int n, int& axisOrder) {
    axisOrder = groupCode == kGroupS2n ? 2 * n : n;
    nameParityGenerators(axisOrder, tables);
    int offset = 0;
    const OperationSearch search{nAtoms, x, y, z, mass, atomImages, operationMatrices, offset};
    for (int k = 1; k <= tables.generatorCountTable(groupCode); ++k) {
        Array<float> R;
        NamedOperation(Char4(tables.generatorNameTable(k, groupCode)), groupCode, axisOrder, R);
        int found = 0;
        search.matches(R, found);
        if (found == 0) return false;
    }
    return true;
}

void FindAxialGroup(const int& nAtoms, const int& svecCount, const Array<float>& svec, Array<float>& x,
                    Array<float>& y, Array<float>& z, const Array<float>& mass, Array<int>& atomImages,
                    Array<float>& operationMatrices, Array<float>& axisFrame, Array<int>& doublingList,
                    GroupTables& tables, int& groupCode, int& axisOrder, int& linearMark, int& searchStatus,
                    int& listLength) {
    searchStatus = kAxialFound;
    linearMark = 0;
    int offset = 0;
    const OperationSearch search{nAtoms, x, y, z, mass, atomImages, operationMatrices, offset};
    int fS = 0, fC = 0, fV = 0, fH = 0;
    axisOrder = 1;
    Array<float> R(3, 3);
    float dx = 1.0f, dy = 0.0f;
    findMainAxis(search, R, axisOrder, fS, dx, dy);

    int reference = 0;
    for (int i = 1; i <= nAtoms && reference == 0; ++i)
        if (std::fabs(x(i)) > kCoincidence || std::fabs(y(i)) > kCoincidence) reference = i;

    bool turn = true;
    if (reference == 0) {
        linearDirection(svecCount, svec, axisFrame, dx, dy, turn, linearMark, searchStatus);
    } else {
        ListEquivalentAtoms(reference, doublingList, listLength, nAtoms, 2, x, y, z, mass);
        if (axisOrder == 1) {
            searchStatus = kAxialDegenerate;
            return;
        }
        listLength = listLength / 2;
        findVerticalDirection(search, R, doublingList, listLength, reference, dx, dy, fC, fV);
        if (fS == 1 && fC == 0) dihedralCorrection(search, R, axisOrder, dx, dy, fC);
    }

    Array<float> turnT = IdentityMatrix3();
    if (turn) turnT = turnFrame(dx, dy, R, nAtoms, x, y, axisFrame);

    if (axisOrder <= 2 && fS == 0) {
        searchStatus = kAxialTryLow;
        return;
    }

    // The elements in the turned frame: two-fold axis and mirror through x, inversion, horizontal mirror.
    EROT(1.0f, 0.0f, 1, R, 1);
    search.matches(R, fC);
    EROT(1.0f, 0.0f, 2, R, 1);
    search.matches(R, fV);
    if (offset > 2 * nAtoms) offset = 2 * nAtoms;
    int fI = 0;
    EROT(1.0f, 0.0f, 4, R, 2);
    search.matches(R, fI);
    EROT(1.0f, 0.0f, 3, R, 2);
    search.matches(R, fH);

    const int rotationOrder = axisOrder;
    classify(reference == 0, fS, fC, fV, fH, axisOrder, groupCode);
    nameInversionGenerators(axisOrder, tables);
    TurnOperationMatrices(tables.generatorCountTable(groupCode), operationMatrices, turnT);
    // Axes of order ten and more are named as the linear molecules' are, by other rules.
    if (rotationOrder < 10 && !GeneratorsAreNamed(groupCode, axisOrder, tables, operationMatrices) &&
        !RecordLargestNamedGroup(search, rotationOrder, tables, groupCode, axisOrder))
        searchStatus = kAxialTryLow;
}

}  // namespace orbanex
