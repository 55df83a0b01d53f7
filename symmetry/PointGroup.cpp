#include "symmetry/PointGroup.h"

#include <algorithm>

#include "symmetry/AxialGroup.h"
#include "symmetry/Char4.h"
#include "symmetry/CubicGroup.h"
#include "symmetry/GeneratorTable.h"
#include "symmetry/GroupTables.h"
#include "symmetry/LowGroup.h"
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

}  // namespace

void DeterminePointGroup(const int& nAtoms, const int& nCoords, Array<float>& atomCoords,
                         const Array<int>& atomList, const Array<float>& atomMasses, Array<float>& svec,
                         int& svecCount, Array<int>& blockSizes, Array<int>& generatorTable,
                         Array<float>& axes, Array<Label4>& groupNames, int& errorCode) {
    GroupTables tables = InitialGroupTables();
    const Array<float>& d2hTable = D2hOperationTable();

    int coordsWanted = 1;
    int doublingFlag = 0;
    int linearMark = 0;
    errorCode = kPointGroupFound;

    Array<float> x(nAtoms), y(nAtoms), z(nAtoms), mass(nAtoms);
    for (int i = 1; i <= nAtoms; ++i) {
        x(i) = atomCoords(i, 1);
        y(i) = atomCoords(i, 2);
        z(i) = atomCoords(i, 3);
        mass(i) = atomMasses(i);
    }
    Array<int> atomImages(kOperationSlots * nAtoms);
    Array<float> operationMatrices(kOperationSlots, 3, 3);
    Array<int> doublingList(std::max(nAtoms, 1));
    int listLength = 0;

    // axisFrame always carries the working coordinates back to the input frame: every turn,
    // that of a repeated inertia step included, is composed into it.
    Array<float> axisFrame = IdentityMatrix3();
    Array<float> inertiaFrame(3, 3);
    int inertiaClass = 1;
    int groupCode = kGroupC1;
    int axisOrder = 0;
    int doublingPasses = 0;
    Label4 groupName = ToLabel4("  C1");

    enum class Step { Inertia, Low, Axial, Cubic, Degeneracy, Results };
    Step step = nAtoms > 0 ? Step::Inertia : Step::Low;
    while (step != Step::Results) {
        switch (step) {
        case Step::Inertia:
            InertiaAxes(doublingFlag, listLength, nAtoms, x, y, z, mass, doublingList, inertiaFrame,
                        inertiaClass);
            // A spherical top is centred but not turned.
            if (inertiaClass != 3) ComposeFrame(axisFrame, inertiaFrame);
            step = inertiaClass == 2 ? Step::Axial : inertiaClass == 3 ? Step::Cubic : Step::Low;
            break;

        case Step::Low:
            if (nAtoms > 0)
                FindLowGroup(nAtoms, d2hTable, x, y, z, mass, atomImages, operationMatrices, axisFrame,
                             tables, groupCode);
            else
                groupCode = kGroupC1;
            groupName = Char4(tables.groupNameTable(groupCode));
            inertiaClass = kGroupKindLow;
            step = Step::Results;
            break;

        case Step::Axial:
            FindAxialGroup(nAtoms, svecCount, svec, x, y, z, mass, atomImages, operationMatrices, axisFrame,
                           doublingList, tables, groupCode, axisOrder, linearMark, errorCode, listLength);
            if (errorCode == kAxialTryLow) {
                step = Step::Low;
            } else if (errorCode == kAxialDegenerate) {
                step = Step::Degeneracy;
            } else {
                if (errorCode == kAxialLinearVectors) coordsWanted = 0;
                groupName = AxialName(tables.groupNameTable(groupCode), axisOrder);
                inertiaClass = kGroupKindAxial;
                step = Step::Results;
            }
            break;

        case Step::Cubic:
            FindCubicGroup(nAtoms, x, y, z, mass, atomImages, operationMatrices, axisFrame, doublingList,
                           d2hTable, groupCode, errorCode, listLength);
            if (errorCode == kCubicFound) {
                groupName = Char4(tables.groupNameTable(groupCode));
                inertiaClass = kGroupKindCubic;
                step = Step::Results;
            } else {
                step = Step::Degeneracy;
            }
            break;

        case Step::Degeneracy:
            if (doublingFlag == 0 && doublingPasses < kMaxDoublingPasses) {
                doublingFlag = 1;
                ++doublingPasses;
                step = Step::Inertia;
            } else if (doublingFlag == 0 || inertiaClass != 3) {
                WriteMiddleFallback();
                inertiaClass = 1;
                doublingFlag = 0;
                errorCode = kAxialTryLow;
                step = Step::Low;
            } else {
                WriteHighFallback();
                inertiaClass = 2;
                doublingFlag = 0;
                step = Step::Axial;
            }
            break;

        case Step::Results:
            break;
        }
    }

    const int generatorCount = tables.generatorCountTable(groupCode);
    blockSizes(1) = inertiaClass;
    blockSizes(2) = generatorCount;
    blockSizes(3) = nCoords;
    groupNames(1) = groupName;
    if (generatorCount == 0) {
        errorCode = kPointGroupNoGenerators;
        return;
    }

    for (int k = 1; k <= 3; ++k) groupNames(k + 1) = Char4(tables.generatorNameTable(k, groupCode));
    // A doubling pass centred the atoms on the weighted centre; the true mass centre is a fixed
    // point of every operation found as well, so moving onto it keeps the group and its frame.
    if (doublingPasses > 0) {
        double total = 0, cx = 0, cy = 0, cz = 0;
        for (int i = 1; i <= nAtoms; ++i) {
            total += mass(i);
            cx += static_cast<double>(mass(i)) * x(i);
            cy += static_cast<double>(mass(i)) * y(i);
            cz += static_cast<double>(mass(i)) * z(i);
        }
        if (total != 0) {
            for (int i = 1; i <= nAtoms; ++i) {
                x(i) -= static_cast<float>(cx / total);
                y(i) -= static_cast<float>(cy / total);
                z(i) -= static_cast<float>(cz / total);
            }
        }
    }
    for (int i = 1; i <= nAtoms; ++i) {
        atomCoords(i, 1) = x(i);
        atomCoords(i, 2) = y(i);
        atomCoords(i, 3) = z(i);
    }
    axes = axisFrame;
    for (int r = 1; r <= svecCount; ++r) {
        const float v1 = svec(r, 1), v2 = svec(r, 2), v3 = svec(r, 3);
        for (int k = 1; k <= 3; ++k) svec(r, k) = v1 * axisFrame(1, k) + v2 * axisFrame(2, k) + v3 * axisFrame(3, k);
    }

    if (coordsWanted == 0) {
        errorCode = kPointGroupLinearVectors;
        return;
    }
    BuildGeneratorTable(generatorCount, nCoords, linearMark, atomImages, operationMatrices, atomList, svec,
                        nAtoms, svecCount, generatorTable, errorCode);
}

}  // namespace orbanex
