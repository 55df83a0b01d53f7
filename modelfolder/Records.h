#pragma once
// The records of a model: atom types and the five kinds of internal coordinates. Atom numbers
// count from 1. Each coordinate record is also a fixed-length list of integers (operator[],
// `size`) whose positions are its fields in the order declared, the order of the files.
#include <cstddef>
#include <string>

namespace modelfolder {

struct TAtomType {
    std::string symbol;  // compared exactly, case-sensitively
    double mass = 0.0;
    bool operator==(const TAtomType&) const = default;
};

// Direction codes of gammas and his: 1 +x, 2 -x, 3 +y, 4 -y, 5 +z, 6 -z; 0 (any code below 1)
// means "from the first atom of the pair towards the second".

// operator[] over the fields, in declared order (a record stays an aggregate: TBond{1, 2}).
#define MODELFOLDER_INT_FIELDS(Record) \
    int& operator[](std::size_t i) { return this->*fields[i]; } \
    int operator[](std::size_t i) const { return this->*fields[i]; } \
    bool operator==(const Record& o) const { \
        for (std::size_t i = 0; i < size; ++i) \
            if ((*this)[i] != o[i]) return false; \
        return true; \
    }

struct TBond {
    int atom1 = 0, atom2 = 0;
    static constexpr std::size_t size = 2;
    static constexpr int TBond::*fields[size] = {&TBond::atom1, &TBond::atom2};
    MODELFOLDER_INT_FIELDS(TBond)
};

struct TAlpha {
    int atom1 = 0;  // end atom
    int atom2 = 0;  // centre atom
    int atom3 = 0;  // end atom
    static constexpr std::size_t size = 3;
    static constexpr int TAlpha::*fields[size] = {&TAlpha::atom1, &TAlpha::atom2, &TAlpha::atom3};
    MODELFOLDER_INT_FIELDS(TAlpha)
};

struct TGamma {
    int atom1 = 0, atom2 = 0 /* centre */, atom3 = 0;
    int direction = 0, dirAtom1 = 0, dirAtom2 = 0;
    static constexpr std::size_t size = 6;
    static constexpr int TGamma::*fields[size] = {&TGamma::atom1,     &TGamma::atom2,    &TGamma::atom3,
                                                  &TGamma::direction, &TGamma::dirAtom1, &TGamma::dirAtom2};
    MODELFOLDER_INT_FIELDS(TGamma)
};

struct TRo {
    int atom1 = 0;  // its turn sets the plane normal
    int atom2 = 0;  // centre atom
    int atom3 = 0;
    int atom4 = 0;  // moves out of the plane
    static constexpr std::size_t size = 4;
    static constexpr int TRo::*fields[size] = {&TRo::atom1, &TRo::atom2, &TRo::atom3, &TRo::atom4};
    MODELFOLDER_INT_FIELDS(TRo)
};

struct THi {
    int p1Atom1 = 0, p1Atom2 = 0 /* centre of plane 1 */, p1Atom3 = 0;
    int axis1 = 0, axis1Atom1 = 0, axis1Atom2 = 0;
    int p2Atom1 = 0, p2Atom2 = 0 /* centre of plane 2 */, p2Atom3 = 0;
    int axis2 = 0, axis2Atom1 = 0, axis2Atom2 = 0;
    static constexpr std::size_t size = 12;
    static constexpr int THi::*fields[size] = {
        &THi::p1Atom1, &THi::p1Atom2, &THi::p1Atom3, &THi::axis1, &THi::axis1Atom1, &THi::axis1Atom2,
        &THi::p2Atom1, &THi::p2Atom2, &THi::p2Atom3, &THi::axis2, &THi::axis2Atom1, &THi::axis2Atom2};
    MODELFOLDER_INT_FIELDS(THi)
};

#undef MODELFOLDER_INT_FIELDS

}  // namespace modelfolder
