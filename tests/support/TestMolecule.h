#pragma once
// A small molecule for the analyser's routines: atoms given by position and mass, laid out as the
// analyser keeps them, one column (numbered from 1) per coordinate and one for the masses.
#include <vector>

#include "symmetry/Array.h"

namespace testsupport {

struct TestAtom {
    float x, y, z, mass;
};

struct TestMolecule {
    explicit TestMolecule(const std::vector<TestAtom>& atoms)
        : n(static_cast<int>(atoms.size())), x(n), y(n), z(n), mass(n) {
        for (int i = 1; i <= n; ++i) {
            x(i) = atoms[i - 1].x;
            y(i) = atoms[i - 1].y;
            z(i) = atoms[i - 1].z;
            mass(i) = atoms[i - 1].mass;
        }
    }

    // The positions as the whole determination takes them: one row per atom.
    orbanex::Array<float> positionRows() const {
        orbanex::Array<float> rows(n, 3);
        for (int i = 1; i <= n; ++i) {
            rows(i, 1) = x(i);
            rows(i, 2) = y(i);
            rows(i, 3) = z(i);
        }
        return rows;
    }

    int n;
    orbanex::Array<float> x, y, z, mass;
};

}  // namespace testsupport
