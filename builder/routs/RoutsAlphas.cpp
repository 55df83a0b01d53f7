#include "builder/routs/RoutsAlphas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "modelfolder/Geometry.h"

using modelfolder::Model;
using modelfolder::TAlpha;

void GenerateAlphas(Model<float>& model) {
    model.Alphas.clear();
    model.nAlpha = 0;
    if (model.nBonds < 2) return;
    // The bonds at each atom number, so that only bonds sharing an atom are paired.
    int top = 0;
    for (int b = 0; b < model.nBonds; ++b) top = std::max({top, model.Bonds[b].atom1, model.Bonds[b].atom2});
    std::vector<std::vector<int>> bondsAt(static_cast<std::size_t>(top) + 1);
    for (int b = 0; b < model.nBonds; ++b)
        for (int atom : {model.Bonds[b].atom1, model.Bonds[b].atom2})
            if (atom >= 0 && (bondsAt[atom].empty() || bondsAt[atom].back() != b)) bondsAt[atom].push_back(b);

    std::vector<int> later;
    for (int i = 0; i + 1 < model.nBonds; ++i) {
        const int a1 = model.Bonds[i].atom1;
        const int a2 = model.Bonds[i].atom2;
        later.clear();
        for (int atom : {a1, a2})
            if (atom >= 0)
                for (int j : bondsAt[atom])
                    if (j > i) later.push_back(j);
        std::sort(later.begin(), later.end());
        later.erase(std::unique(later.begin(), later.end()), later.end());
        if (later.empty()) continue;
        const modelfolder::Vector e1 = modelfolder::UnitVectorBetween(model.Coords, a1 - 1, a2 - 1);
        for (int j : later) {
            const int b1 = model.Bonds[j].atom1;
            const int b2 = model.Bonds[j].atom2;
            const modelfolder::Vector e2 = modelfolder::UnitVectorBetween(model.Coords, b1 - 1, b2 - 1);
            const double cosine = e1[0] * e2[0] + e1[1] * e2[1] + e1[2] * e2[2];
            if (!(std::fabs(std::fabs(cosine) - 1.0) > 0.01)) continue;  // in line
            TAlpha alpha;
            // The last test that holds decides.
            // clang-format off
            if (b1 == a1) { alpha.atom1 = a2; alpha.atom2 = a1; alpha.atom3 = b2; }
            if (b2 == a1) { alpha.atom1 = a2; alpha.atom2 = a1; alpha.atom3 = b1; }
            if (b2 == a2) { alpha.atom1 = a1; alpha.atom2 = a2; alpha.atom3 = b1; }
            if (b1 == a2) { alpha.atom1 = a1; alpha.atom2 = a2; alpha.atom3 = b2; }
            // clang-format on
            model.Alphas.push_back(alpha);
            ++model.nAlpha;
        }
    }
}
