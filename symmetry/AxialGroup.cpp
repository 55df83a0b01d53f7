#include "symmetry/AxialGroup.h"

#include <cmath>

#include "symmetry/Char4.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/Symmtc.h"

namespace orbanex {

namespace {

constexpr float kPi = 3.141593f;

void CopySlot(int from, int to, int nAtoms, Array<int>& atomImages, Array<float>& operationMatrices) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) operationMatrices(to, r, c) = operationMatrices(from, r, c);
    for (int i = 1; i <= nAtoms; ++i) atomImages((to - 1) * nAtoms + i) = atomImages((from - 1) * nAtoms + i);
}

}  // namespace

void FindAxialGroup(const int& nAtoms, const int& svecCount, const Array<float>& svec, Array<float>& x,
                    Array<float>& y, Array<float>& z, const Array<float>& mass, Array<int>& atomImages,
                    Array<float>& operationMatrices, Array<float>& axisFrame, Array<int>& doublingList,
                    GroupTables& tables, int& groupCode, int& axisOrder, int& linearMark,
                    int& searchStatus, int& listLength) {
    searchStatus = kAxialFound;
    linearMark = 0;
    int offset = 0;
    int found = 0, fS = 0, fC = 0, fV = 0, fH = 0;
    axisOrder = 1;
    Array<float> R(3, 3);

    // Main axis: the largest order of rotation about z.
    float dx = 1.0f, dy = 0.0f;
    for (int k = 2; k <= 10; ++k) {
        const float angle = 2.0f * kPi / static_cast<float>(k);
        dx = std::cos(angle);
        dy = std::sin(angle);
        EROT(dx, dy, 5, R, 2);
        MatchesMolecule(nAtoms, R, found, x, y, z, mass, atomImages, operationMatrices, offset);
        if (found == 1) axisOrder = k;
    }
    if (axisOrder != 1) {
        const float angle = kPi / static_cast<float>(axisOrder);
        EROT(std::cos(angle), std::sin(angle), 3, R, 2);
        MatchesMolecule(nAtoms, R, fS, x, y, z, mass, atomImages, operationMatrices, offset);
    }
    // Only the last operation found stays recorded, as slot 1.
    if (offset > 0) {
        CopySlot(offset / nAtoms, 1, nAtoms, atomImages, operationMatrices);
        offset = nAtoms;
    }

    int reference = 0;
    for (int i = 1; i <= nAtoms && reference == 0; ++i)
        if (std::fabs(x(i)) > kCoincidence || std::fabs(y(i)) > kCoincidence) reference = i;

    bool turn = true;
    if (reference == 0) {
        // Linear molecule: the first direction vector, seen in the current frame, becomes +x.
        if (svecCount != 0) {
            linearMark = kLinearMark;
            if (svecCount != 2) searchStatus = kAxialLinearVectors;
            dx = svec(1, 1) * axisFrame(1, 1) + svec(1, 2) * axisFrame(2, 1) + svec(1, 3) * axisFrame(3, 1);
            dy = svec(1, 1) * axisFrame(1, 2) + svec(1, 2) * axisFrame(2, 2) + svec(1, 3) * axisFrame(3, 2);
            // A vector (nearly) along the axis gives no direction to turn to: the group is the
            // same without the turn. Any other projection is made a unit one, so that the turn
            // stays a rotation.
            const float length = std::sqrt(dx * dx + dy * dy);
            if (length < kCoincidence) {
                turn = false;
            } else {
                dx /= length;
                dy /= length;
            }
        }
    } else {
        ListEquivalentAtoms(reference, doublingList, listLength, nAtoms, 2, x, y, z, mass);
        if (axisOrder == 1) {
            searchStatus = kAxialDegenerate;
            return;
        }
        listLength = listLength / 2;
        const int half = listLength;

        auto testVertical = [&](float ux, float uy) {
            EROT(ux, uy, 1, R, 1);
            MatchesMolecule(nAtoms, R, fC, x, y, z, mass, atomImages, operationMatrices, offset);
            EROT(ux, uy, 2, R, 1);
            MatchesMolecule(nAtoms, R, fV, x, y, z, mass, atomImages, operationMatrices, offset);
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

        // Dihedral correction: with an improper axis the two-fold axes lie between the mirrors.
        if (fS == 1 && fC == 0) {
            offset = nAtoms;
            const float angle = kPi / static_cast<float>(2 * axisOrder);
            const float c = std::cos(angle), s = std::sin(angle);
            const float tx = dx * c - dy * s;
            const float ty = dy * c + dx * s;
            dx = tx;
            dy = ty;
            EROT(dx, dy, 1, R, 1);
            MatchesMolecule(nAtoms, R, fC, x, y, z, mass, atomImages, operationMatrices, offset);
        }
    }

    // Turn the frame: the reference direction becomes +x.
    Array<float> turnT = IdentityMatrix3();
    if (turn) {
        EROT(dx, dy, 5, R, 2);
        turnT = Transpose3(R);
        ComposeFrame(axisFrame, turnT);
        for (int i = 1; i <= nAtoms; ++i) {
            const float px = x(i), py = y(i);
            x(i) = dx * px + dy * py;
            y(i) = -dy * px + dx * py;
        }
    }

    if (axisOrder <= 2 && fS == 0) {
        searchStatus = kAxialTryLow;
        return;
    }

    EROT(1.0f, 0.0f, 1, R, 1);
    MatchesMolecule(nAtoms, R, fC, x, y, z, mass, atomImages, operationMatrices, offset);
    EROT(1.0f, 0.0f, 2, R, 1);
    MatchesMolecule(nAtoms, R, fV, x, y, z, mass, atomImages, operationMatrices, offset);
    if (offset > 2 * nAtoms) offset = 2 * nAtoms;
    int fI = 0;
    EROT(1.0f, 0.0f, 4, R, 2);
    MatchesMolecule(nAtoms, R, fI, x, y, z, mass, atomImages, operationMatrices, offset);
    EROT(1.0f, 0.0f, 3, R, 2);
    MatchesMolecule(nAtoms, R, fH, x, y, z, mass, atomImages, operationMatrices, offset);

    if (axisOrder >= 10) {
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
        if (t == 0)
            groupCode = fC == 1 ? kGroupDn : kGroupCn;
        else if (t == 1)
            groupCode = fV == 1 ? kGroupCnv : kGroupCnh;
        else
            groupCode = kGroupDnh;
    }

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

    TurnOperationMatrices(tables.generatorCountTable(groupCode), operationMatrices, turnT);
}

}  // namespace orbanex
