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

    int n;
    orbanex::Array<float> x, y, z, mass;
};

}  // namespace testsupport
