#pragma once
// The B-matrix rows (Wilson s-vectors) of the internal coordinates, one s-vector per atom of the
// record in the order its atom numbers stand in the structure file. Angle coordinates are scaled
// by bScale = 1.09 Angstrom; bond stretches are not.
//
// The arithmetic follows the formulas as written, in double. Each row also reports the first
// floating-point fault an unmasked run would meet (a division by zero, or an invalid operation:
// 0/0, the square root of a negative number), which marks a degenerate coordinate: coincident
// or collinear atoms, a zero direction. The s-vectors of a faulty row are then not meaningful.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "modelfolder/Geometry.h"

namespace modelfolder {

inline constexpr double bScale = 1.09;

enum class FpFault { None, DivisionByZero, InvalidOperation };

// "Floating point division by zero" / "Invalid floating point operation" (empty for None).
const char* FpFaultMessage(FpFault fault);

template <std::size_t K>
struct SRow {
    std::array<int, K> atoms{};     // atom numbers, from 1, in file order
    std::array<Vector, K> s{};      // s-vector of each of those atoms
    FpFault fault = FpFault::None;  // first fault met while computing
    // A divisor that is a sine or a length of unit vectors fell below 1e-6: the atoms are
    // collinear within rounding (or a direction code names no direction), and the row,
    // though finite, means nothing.
    bool illConditioned = false;
    // What makes the row degenerate, in terms of the record's atoms ("atoms 1, 2 and 3 lie on
    // one line"); empty for a row that is not.
    std::string reason;
    bool finite() const;     // every component finite
    bool degenerate() const  // any of the three above
    {
        return fault != FpFault::None || illConditioned || !finite();
    }
};

// q: s(atom1) = -e, s(atom2) = +e, e the unit vector from atom1 towards atom2.
template <typename Real>
SRow<2> BondRow(const CoordList<Real>& coords, const TBond& b);
template <typename Real>
SRow<3> AlphaRow(const CoordList<Real>& coords, const TAlpha& a);
template <typename Real>
SRow<3> GammaRow(const CoordList<Real>& coords, const TGamma& g);
template <typename Real>
SRow<4> RoRow(const CoordList<Real>& coords, const TRo& r);
// p1Atom1, p1Atom2, p1Atom3, p2Atom1, p2Atom2, p2Atom3.
template <typename Real>
SRow<6> HiRow(const CoordList<Real>& coords, const THi& h);

// The unit vector of a direction code with its atom pair (code below 1: from the first atom
// towards the second). Codes above 6 give the zero vector.
template <typename Real>
Vector DirectionOf(const CoordList<Real>& coords, int code, int atom1, int atom2);

}  // namespace modelfolder
