#include "builder/RoutsAlphas.h"

#include <cmath>

#include "modelfolder/Geometry.h"

using modelfolder::Model;
using modelfolder::TAlpha;

void GenerateAlphas(Model<float>& model)
{
    model.Alphas.clear();
    model.nAlpha = 0;
    if (model.nBonds < 2)
        return;
    for (int i = 0; i + 1 < model.nBonds; ++i) {
        const int a1 = model.Bonds[i].atom1;
        const int a2 = model.Bonds[i].atom2;
        const modelfolder::Vector e1 = modelfolder::UnitVectorBetween(model.Coords, a1 - 1, a2 - 1);
        for (int j = i + 1; j < model.nBonds; ++j) {
            const int b1 = model.Bonds[j].atom1;
            const int b2 = model.Bonds[j].atom2;
            if (!(b1 == a1 || b2 == a1 || b1 == a2 || b2 == a2))
                continue;
            const modelfolder::Vector e2 = modelfolder::UnitVectorBetween(model.Coords, b1 - 1, b2 - 1);
            const double cosine = e1[0] * e2[0] + e1[1] * e2[1] + e1[2] * e2[2];
            if (!(std::fabs(std::fabs(cosine) - 1.0) > 0.01))
                continue;
            TAlpha alpha;
            // The last test that holds decides.
            if (b1 == a1) { alpha.atom1 = a2; alpha.atom2 = a1; alpha.atom3 = b2; }
            if (b2 == a1) { alpha.atom1 = a2; alpha.atom2 = a1; alpha.atom3 = b1; }
            if (b2 == a2) { alpha.atom1 = a1; alpha.atom2 = a2; alpha.atom3 = b1; }
            if (b1 == a2) { alpha.atom1 = a1; alpha.atom2 = a2; alpha.atom3 = b2; }
            model.Alphas.push_back(alpha);
            ++model.nAlpha;
        }
    }
}
