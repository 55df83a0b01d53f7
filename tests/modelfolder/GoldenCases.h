#pragma once
// Small models, one for each layout the writer produces; their files are kept under golden/.
#include <functional>
#include <string>
#include <vector>

#include "modelfolder/Model.h"
#include "tests/support/ModelBuilding.h"

namespace mftest {

using testsupport::AddAtom;

struct GoldenCase {
    std::string name;
    bool readable;  // whether the folder reads back (atom numbers in range)
    std::function<modelfolder::Model<double>()> make;
};

inline std::vector<GoldenCase> goldenCases() {
    using namespace modelfolder;
    std::vector<GoldenCase> cases;
    cases.push_back({"empty", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         return m;
                     }});
    cases.push_back({"bond", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, 0, 0, 0, "C", 12.0);
                         AddAtom(m, 1.5, 0, 0, "O", 15.995);
                         m.Bonds = {{1, 2}};
                         CountsFromLists(m);
                         return m;
                     }});
    cases.push_back({"alpha", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, 2, 0, 0, "H", 1.088);
                         AddAtom(m, 0, 0, 0, "C", 12.0);
                         AddAtom(m, 1, 1, 0, "H", 1.088);
                         m.Bonds = {{2, 1}, {2, 3}};
                         m.Alphas = {{1, 2, 3}};
                         m.nBlocks = 3;  // as left by an analysis
                         CountsFromLists(m);
                         return m;
                     }});
    cases.push_back({"gamma", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, 1, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 2, 0, "C", 12.0);
                         AddAtom(m, 5, 5, 0, "N", 14.003);
                         AddAtom(m, 5, 5, 3, "N", 14.003);
                         m.Bonds = {{2, 1}, {2, 3}};
                         m.Gammas = {{1, 2, 3, 5, 0, 0}, {1, 2, 3, 0, 4, 5}};
                         CountsFromLists(m);
                         return m;
                     }});
    cases.push_back({"ro", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, 1, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 1, 0, "C", 12.0);
                         AddAtom(m, -1, -1, 1, "Cl", 34.969);
                         m.Bonds = {{2, 1}, {2, 3}, {2, 4}};
                         m.Ros = {{1, 2, 3, 4}};
                         CountsFromLists(m);
                         return m;
                     }});
    cases.push_back({"hi", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, 1, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 1, 0, "C", 12.0);
                         AddAtom(m, 0, 0, 1.1, "H", 1.088);
                         m.Bonds = {{2, 1}, {2, 3}, {2, 4}};
                         m.His = {{1, 2, 3, 1, 0, 0, 4, 2, 1, 0, 2, 1}};
                         CountsFromLists(m);
                         return m;
                     }});
    // Long numbers: fields that fill their width and fields that widen and move later columns;
    // an atom number of 1000 (outside this model, so its row is zeros).
    cases.push_back({"wide", false, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, -0.25, 99999.99994, -10000, "Xx", 123.4567);
                         AddAtom(m, -100000.5, 1000000, 2.5, "Yy", 1234567.0);
                         m.Bonds = {{1, 2}, {1000, 1}};
                         CountsFromLists(m);
                         return m;
                     }});
    // Collinear atoms: the alpha's row is written as zeros.
    cases.push_back({"degenerate", true, [] {
                         Model<double> m;
                         ResetModel(m);
                         AddAtom(m, -1.2, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 0, 0, "C", 12.0);
                         AddAtom(m, 1.2, 0, 0, "C", 12.0);
                         AddAtom(m, 0, 1.09, 0, "H", 1.088);
                         m.Bonds = {{2, 1}, {2, 3}, {2, 4}};
                         m.Alphas = {{1, 2, 3}, {1, 2, 4}};
                         CountsFromLists(m);
                         return m;
                     }});
    return cases;
}

}  // namespace mftest
