#pragma once
// The search for the cubic groups T, Td, Th, O and Oh of a spherical top.
#include "symmetry/Array.h"

namespace orbanex {

constexpr int kCubicFound = 0;
constexpr int kCubicNotFound = 1010;

// The smallest set of two or more atoms sharing mass and distance from the centre: its seed atom
// first, the others nearest to the seed first. Without any such set, the first atom alone.
void FindSmallestShell(Array<int>& list, const int& nAtoms, int& count, const Array<float>& x,
                       const Array<float>& y, const Array<float>& z, const Array<float>& mass);

// kind 10: R := the turn that carries the direction (vx, vy, vz) onto +z. Any other kind: R :=
// the operation of that kind and order (the EROT rotation form about z) about the axis v.
void AxisOperationMatrix(const float& vx, const float& vy, const float& vz, const int& kind, const int& order,
                         Array<float>& R);

// Finds two three-fold axes at the tetrahedral angle among the equilateral triangles of the
// smallest shell, turns the cube axes onto x, y, z (composing the turn into axisFrame) and gives
// groupCode 16 to 20. Status 1010 when it fails (no such pair of axes, or no two-fold axes along
// the new z and x); the doubling list then holds the shell, and the coordinates and axisFrame are
// unchanged.
void FindCubicGroup(const int& nAtoms, Array<float>& x, Array<float>& y, Array<float>& z, const Array<float>& mass,
                    Array<int>& atomImages, Array<float>& operationMatrices, Array<float>& axisFrame,
                    Array<int>& doublingList, const Array<float>& d2hTable, int& groupCode, int& searchStatus,
                    int& listLength);

}  // namespace orbanex
