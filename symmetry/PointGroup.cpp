#include "symmetry/PointGroup.h"

#include <algorithm>
#include <cmath>

#include "symmetry/AxialGroup.h"
#include "symmetry/Char4.h"
#include "symmetry/CloseMomentFrame.h"
#include "symmetry/CubicGroup.h"
#include "symmetry/ElementSearch.h"
#include "symmetry/GeneratorTable.h"
#include "symmetry/GroupCheck.h"
#include "symmetry/GroupTables.h"
#include "symmetry/LowGroup.h"
#include "symmetry/MoleculeGeometry.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/Symgrp.h"
#include "symmetry/Symmtc.h"
#include "symmetry/Tarnix.h"

namespace orbanex {

namespace {

// A pass that weights the atoms of one equivalent set double is tried at most this often
// before the determination settles for the low search.
constexpr int kMaxDoublingPasses = 2;

void WriteFallback(const char* second, const char* third) {
    Channel& errors = errorChannel();
    errors.writeLine("   ACCIDENTAL DEGENERATION OF THE MOMENTA INERTIA TENSOR");
    errors.writeLine(std::string("  ") + second);
    errors.writeLine(std::string("  ") + third);
}

void WriteMiddleFallback() {
    WriteFallback(" FAILS DETERMINE MIDDLE-TYPE SYMMETRY GROUP,", " WILL TRY TO FIND LOW SYMMETRY SUBGROUP");
}

void WriteHighFallback() {
    WriteFallback(" FAILS DETERMINE HIGH-TYPE SYMMETRY GROUP,", " WILL TRY TO FIND MIDDLE SYMMETRY SUBGROUP");
}

// The group name cell with the axis order as its third character.
Label4 AxialName(std::int32_t cell, int axisOrder) {
    Label4 name = Char4(cell);
    name[2] = axisOrder >= 0 && axisOrder <= 9 ? static_cast<char>('0' + axisOrder) : '*';
    return name;
}

enum class Step { Inertia, Low, Axial, Cubic, Degeneracy, Results };

// One determination: the atoms in the working frame, the operations found, and where the search
// stands. Each step returns the next; the search ends at Results.
struct PointGroupSearch {
    PointGroupSearch(int atoms, const Array<float>& atomCoords, const Array<float>& atomMasses,
                     Array<float>& directionVectors, int& directionCount, int& error)
        : nAtoms(atoms), svec(directionVectors), svecCount(directionCount), errorCode(error), x(atoms), y(atoms),
          z(atoms), mass(atoms), atomImages(kOperationSlots * atoms), operationMatrices(kOperationSlots, 3, 3),
          doublingList(std::max(atoms, 1)) {
        for (int i = 1; i <= nAtoms; ++i) {
            x(i) = atomCoords(i, 1);
            y(i) = atomCoords(i, 2);
            z(i) = atomCoords(i, 3);
            mass(i) = atomMasses(i);
        }
    }

    const int nAtoms;
    Array<float>& svec;
    int& svecCount;
    int& errorCode;
    GroupTables tables = InitialGroupTables();
    const Array<float>& d2hTable = D2hOperationTable();
    Array<float> x, y, z, mass;
    Array<int> atomImages;
    Array<float> operationMatrices;
    Array<int> doublingList;
    int listLength = 0;
    // axisFrame always carries the working coordinates back to the input frame: every turn,
    // that of a repeated inertia step included, is composed into it.
    Array<float> axisFrame = IdentityMatrix3();
    Array<float> inertiaFrame = Array<float>(3, 3);
    int inertiaClass = 1;
    int groupCode = kGroupC1;
    int axisOrder = 0;
    int doublingFlag = 0;
    int doublingPasses = 0;
    int coordsWanted = 1;
    int linearMark = 0;
    bool degeneracyUnresolved = false;
    Label4 groupName = ToLabel4("  C1");

    void run() {
        Step step = nAtoms > 0 ? Step::Inertia : Step::Low;
        while (step != Step::Results) {
            switch (step) {
            case Step::Inertia: step = inertia(); break;
            case Step::Low: step = low(); break;
            case Step::Axial: step = axial(); break;
            case Step::Cubic: step = cubic(); break;
            case Step::Degeneracy: step = degeneracy(); break;
            case Step::Results: break;
            }
        }
    }

    // Principal axes; the kind of top decides the search.
    Step inertia() {
        InertiaAxes(doublingFlag, listLength, nAtoms, x, y, z, mass, doublingList, inertiaFrame, inertiaClass);
        // A spherical top is centred but not turned.
        if (inertiaClass != 3) ComposeFrame(axisFrame, inertiaFrame);
        return inertiaClass == 2 ? Step::Axial : inertiaClass == 3 ? Step::Cubic : Step::Low;
    }

    Step low() {
        if (nAtoms > 0) findLowGroup();
        else groupCode = kGroupC1;
        groupName = Char4(tables.groupNameTable(groupCode));
        inertiaClass = kGroupKindLow;
        return Step::Results;
    }

    // The low search in the frame as it stands; where close moments leave that frame uncertain, the
    // search again in the frame turned onto an element the molecule shows, when it finds more there.
    void findLowGroup() {
        const Array<float> startX = x, startY = y, startZ = z, startFrame = axisFrame;
        const GroupTables startTables = tables;
        FindLowGroup(nAtoms, d2hTable, x, y, z, mass, atomImages, operationMatrices, axisFrame, tables, groupCode);
        Array<float> turn;
        if (!FindTurnToLargerLowGroup(nAtoms, d2hTable, startX, startY, startZ, mass, startTables, groupCode,
                                      turn))
            return;
        x = startX;
        y = startY;
        z = startZ;
        axisFrame = startFrame;
        tables = startTables;
        ComposeFrame(axisFrame, turn);
        TurnAtoms(turn, nAtoms, x, y, z);
        FindLowGroup(nAtoms, d2hTable, x, y, z, mass, atomImages, operationMatrices, axisFrame, tables, groupCode);
    }

    Step axial() {
        FindAxialGroup(nAtoms, svecCount, svec, x, y, z, mass, atomImages, operationMatrices, axisFrame,
                       doublingList, tables, groupCode, axisOrder, linearMark, errorCode, listLength);
        if (errorCode == kAxialTryLow) return Step::Low;
        if (errorCode == kAxialDegenerate) return Step::Degeneracy;
        if (errorCode == kAxialLinearVectors) coordsWanted = 0;
        groupName = AxialName(tables.groupNameTable(groupCode), axisOrder);
        inertiaClass = kGroupKindAxial;
        return Step::Results;
    }

    Step cubic() {
        FindCubicGroup(nAtoms, x, y, z, mass, atomImages, operationMatrices, axisFrame, doublingList, d2hTable,
                       groupCode, errorCode, listLength);
        if (errorCode != kCubicFound) return Step::Degeneracy;
        groupName = Char4(tables.groupNameTable(groupCode));
        inertiaClass = kGroupKindCubic;
        return Step::Results;
    }

    // An accidentally degenerate inertia tensor: the inertia step again with one equivalent set
    // weighted double, else the search one level lower.
    Step degeneracy() {
        if (doublingFlag == 0 && doublingPasses < kMaxDoublingPasses) {
            doublingFlag = 1;
            ++doublingPasses;
            return Step::Inertia;
        }
        if (doublingFlag == 0 || inertiaClass != 3) {
            WriteMiddleFallback();
            degeneracyUnresolved = true;
            inertiaClass = 1;
            doublingFlag = 0;
            errorCode = kAxialTryLow;
            return Step::Low;
        }
        WriteHighFallback();
        inertiaClass = 2;
        doublingFlag = 0;
        return Step::Axial;
    }

    // A doubling pass centred the atoms on the weighted centre; the true mass centre is a fixed
    // point of every operation found as well, so moving onto it keeps the group and its frame.
    void centreAfterDoubling() {
        if (doublingPasses == 0) return;
        double total = 0, cx = 0, cy = 0, cz = 0;
        for (int i = 1; i <= nAtoms; ++i) {
            total += mass(i);
            cx += static_cast<double>(mass(i)) * x(i);
            cy += static_cast<double>(mass(i)) * y(i);
            cz += static_cast<double>(mass(i)) * z(i);
        }
        if (total == 0) return;
        for (int i = 1; i <= nAtoms; ++i) {
            x(i) -= static_cast<float>(cx / total);
            y(i) -= static_cast<float>(cy / total);
            z(i) -= static_cast<float>(cz / total);
        }
    }

    // What the report will say must hold for the atoms it prints: the generators it names carry
    // them onto themselves and make the group named. Where that fails, or where the principal axes
    // cannot be trusted to have put the elements where the searches look, the group the elements of
    // the molecule itself show is taken when it is larger. Linear molecules and axes of order ten
    // are named by rules of their own: no second look for them.
    void settle() {
        if (nAtoms == 0 || coordsWanted == 0) return;
        if (inertiaClass == kGroupKindAxial && (axisOrder == 0 || axisOrder >= 10)) return;
        const bool holds =
            NamedGroupHolds(groupCode, axisOrder, tables, operationMatrices, atomImages, nAtoms, x, y, z, mass);
        const int order = holds ? GroupOrder(groupCode, axisOrder) : 0;
        if (inertiaClass != kGroupKindCubic) {
            const Atoms atoms = CentredAtoms(nAtoms, x, y, z, mass);
            const PrincipalMoments moments = MomentsOf(atoms);
            if (!IsLinear(atoms, moments) && (!holds || axesUncertain(atoms, moments)))
                if (const auto found = FindGroupFromElements(atoms, moments, order);
                    found && adopt(atoms, *found, order))
                    return;
        }
        if (!holds) lowSearchAsItStands();
    }

    // Whether the principal axes may lie off the elements of the group: all three moments equal,
    // two equal where the group found does not make them so, or two so close that the rounding of
    // the coordinates can turn their axes noticeably.
    bool axesUncertain(const Atoms& atoms, const PrincipalMoments& m) const {
        auto equal = [&m](std::size_t a, std::size_t b) {
            return std::fabs(m.moment[a] - m.moment[b]) < kEqualMoments;
        };
        if (equal(0, 1) && equal(1, 2)) return true;
        const bool topByGroup = inertiaClass == kGroupKindAxial &&
                                (axisOrder >= 3 || groupCode == kGroupDnd || groupCode == kGroupS2n);
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t b = a + 1; b < 3; ++b) {
                if (equal(a, b) ? !topByGroup : RoundingTurnsAxes(atoms, m.axis[a], m.axis[b])) return true;
            }
        return false;
    }

    // Takes the group found from the molecule's elements, in its frame, when it holds there and
    // has more operations than `order`.
    bool adopt(const Atoms& atoms, const ElementGroup& found, int order) {
        Array<float> nx(nAtoms), ny(nAtoms), nz(nAtoms), turn(3, 3);
        for (int i = 1; i <= nAtoms; ++i) {
            const Point q = Apply(found.frame, atoms.at[static_cast<std::size_t>(i - 1)]);
            nx(i) = static_cast<float>(q[0]);
            ny(i) = static_cast<float>(q[1]);
            nz(i) = static_cast<float>(q[2]);
        }
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) turn(a, b) = static_cast<float>(found.frame[b - 1][a - 1]);
        Array<float> frame = axisFrame;
        ComposeFrame(frame, turn);
        GroupTables t = tables;
        Array<int> images(kOperationSlots * nAtoms);
        Array<float> matrices(kOperationSlots, 3, 3);
        int code = kGroupC1, named = 0, kind = kGroupKindAxial;
        if (found.rotationOrder >= 3 || found.groupCode == kGroupDnd || found.groupCode == kGroupS2n) {
            code = found.groupCode;
            if (!RecordAxialGroup(nAtoms, nx, ny, nz, mass, images, matrices, t, code, found.rotationOrder, named))
                return false;
        } else {
            FindLowGroup(nAtoms, d2hTable, nx, ny, nz, mass, images, matrices, frame, t, code);
            kind = kGroupKindLow;
        }
        if (GroupOrder(code, named) <= order ||
            !NamedGroupHolds(code, named, t, matrices, images, nAtoms, nx, ny, nz, mass))
            return false;
        x = nx;
        y = ny;
        z = nz;
        axisFrame = frame;
        tables = t;
        atomImages = images;
        operationMatrices = matrices;
        groupCode = code;
        axisOrder = named;
        inertiaClass = kind;
        groupName = kind == kGroupKindAxial ? AxialName(tables.groupNameTable(code), named)
                                            : Char4(tables.groupNameTable(code));
        degeneracyUnresolved = false;
        errorCode = kPointGroupFound;
        return true;
    }

    // The last resort for a result that does not hold: the low search in the frame as it stands,
    // whose choice always does (C1 at worst).
    void lowSearchAsItStands() {
        tables = InitialGroupTables();
        FindLowGroup(nAtoms, d2hTable, x, y, z, mass, atomImages, operationMatrices, axisFrame, tables, groupCode);
        if (!NamedGroupHolds(groupCode, 0, tables, operationMatrices, atomImages, nAtoms, x, y, z, mass))
            groupCode = kGroupC1;
        groupName = Char4(tables.groupNameTable(groupCode));
        inertiaClass = kGroupKindLow;
    }

    // The coordinates, the frame and the direction vectors in the group's frame, to the caller.
    void storeFrame(Array<float>& atomCoords, Array<float>& axes) {
        for (int i = 1; i <= nAtoms; ++i) {
            atomCoords(i, 1) = x(i);
            atomCoords(i, 2) = y(i);
            atomCoords(i, 3) = z(i);
        }
        axes = axisFrame;
        for (int r = 1; r <= svecCount; ++r) {
            const float v1 = svec(r, 1), v2 = svec(r, 2), v3 = svec(r, 3);
            for (int k = 1; k <= 3; ++k)
                svec(r, k) = v1 * axisFrame(1, k) + v2 * axisFrame(2, k) + v3 * axisFrame(3, k);
        }
    }
};

}  // namespace

void DeterminePointGroup(const int& nAtoms, const int& nCoords, Array<float>& atomCoords,
                         const Array<int>& atomList, const Array<float>& atomMasses, Array<float>& svec,
                         int& svecCount, Array<int>& blockSizes, Array<int>& generatorTable, Array<float>& axes,
                         Array<Label4>& groupNames, int& errorCode, const Array<float>* planeProjections) {
    errorCode = kPointGroupFound;
    PointGroupSearch search(nAtoms, atomCoords, atomMasses, svec, svecCount, errorCode);
    search.run();
    search.centreAfterDoubling();
    search.settle();

    const GroupTables& tables = search.tables;
    const int groupCode = search.groupCode;
    const int generatorCount = tables.generatorCountTable(groupCode);
    blockSizes(1) = search.inertiaClass;
    blockSizes(2) = generatorCount;
    blockSizes(3) = nCoords;
    groupNames(1) = search.groupName;
    if (generatorCount == 0) {
        // Without atoms there are no moments to tell apart.
        errorCode = search.degeneracyUnresolved || nAtoms == 0 ? kPointGroupNoGenerators : kPointGroupNoSymmetry;
        return;
    }
    for (int k = 1; k <= 3; ++k) groupNames(k + 1) = Char4(tables.generatorNameTable(k, groupCode));
    search.storeFrame(atomCoords, axes);

    if (search.coordsWanted == 0) {
        errorCode = kPointGroupLinearVectors;
        return;
    }
    BuildGeneratorTable(generatorCount, nCoords, search.linearMark, search.atomImages, search.operationMatrices,
                        atomList, svec, nAtoms, svecCount, generatorTable, errorCode,
                        {&atomCoords, planeProjections});
}

}  // namespace orbanex
