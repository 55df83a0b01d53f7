#include "builder/routs/RoutsInertia.h"

#include <cmath>
#include <utility>

#include "builder/routs/RoutsEdit.h"
#include "modelfolder/Convert.h"
#include "modelfolder/TextFile.h"

using modelfolder::Model;
using modelfolder::Vector;

MassCentreShift ShiftMassCentreToOrigin(Model<float>& model) {
    if (model.nAtoms <= 0) return MassCentreShift::NoAtoms;
    const modelfolder::MassSums sums = modelfolder::SumMasses(model);
    const double m = sums.total;
    const Vector& s = sums.moment;
    if (m == 0.0) return MassCentreShift::ZeroMass;
    const Vector ctr{s[0] / m, s[1] / m, s[2] / m};
    for (double v : ctr)
        if (!std::isfinite(v)) return MassCentreShift::NotFinite;
    // Every new position is formed before any atom moves, so one out of range moves none.
    auto shifted = model.Coords;
    for (auto& c : shifted)
        c = StoredPosition({double(c[0]) - ctr[0], double(c[1]) - ctr[1], double(c[2]) - ctr[2]});
    model.Coords = std::move(shifted);
    return MassCentreShift::Shifted;
}

std::string MassCentreMessage(MassCentreShift result) {
    if (result == MassCentreShift::ZeroMass)
        return "The masses of the atoms add up to 0, so the mass centre is not defined; "
               "no atom was moved";
    if (result == MassCentreShift::NotFinite) return "The mass centre is not a finite point; no atom was moved";
    return {};
}

TDynArray2 InertiaTensor(const Model<float>& model) {
    TDynArray2 t(3, TDynArray1(3, 0.0));
    for (int i = 0; i < model.nAtoms; ++i) {
        const double m = model.Masses[i];
        const double x = model.Coords[i][0], y = model.Coords[i][1], z = model.Coords[i][2];
        t[0][0] += m * (y * y + z * z);
        t[1][1] += m * (x * x + z * z);
        t[2][2] += m * (x * x + y * y);
        t[0][1] -= m * x * y;
        t[0][2] -= m * x * z;
        t[1][2] -= m * y * z;
    }
    t[1][0] = t[0][1];
    t[2][0] = t[0][2];
    t[2][1] = t[1][2];
    return t;
}

std::string FormatInertTenz(const TDynArray1& moments) {
    std::string text;
    for (int k = 0; k < 3; ++k) text += modelfolder::FormatReal(moments[k]) + "\r\n";
    return text;
}

modelfolder::Matrix TurnMainAxesHome(Model<float>& model, const std::string& modelFolder) {
    TDynArray2 tensor = InertiaTensor(model);
    TDynArray1 moments(3);
    TDynArray2 vectors(3, TDynArray1(3, 0.0));
    JacobiEigen(tensor, 3, TDynArray1(JacobiMaxRows), TDynArray1(JacobiMaxRows), moments, vectors);
    modelfolder::Matrix turn;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) turn[k * 3 + c] = vectors[c][k];
    auto turned = model.Coords;
    for (auto& c : turned)
        c = StoredPosition(modelfolder::MultiplyMatrixVector(turn, {double(c[0]), double(c[1]), double(c[2])}));
    model.Coords = std::move(turned);
    modelfolder::ReplaceFile(modelFolder + "InertTenz.txt", FormatInertTenz(moments));
    return turn;
}
