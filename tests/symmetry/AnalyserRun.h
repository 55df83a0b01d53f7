#pragma once
// Whole runs of the analyser in a fresh Wine prefix, and the C-matrix they write, parsed.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/RunAndWait.h"
#include "symmetry/Tarnix.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"
#include "tests/symmetry/WholeRunModels.h"

namespace orbanex_test {

struct RunResult {
    int status = -1;
    std::string symmetry, cmatrix, infTable, errors;
    bool errorsExist = false;
};

// A fresh Wine prefix whose "ToCalculate.ini" names one model folder, for runs of the analyser on
// that folder one after another.
class AnalyserPrefix {
public:
    explicit AnalyserPrefix(const std::string& name) : folder_(prefix_.driveC() / "Models" / name) {
        testsupport::writeFile(prefix_.driveC() / "Corvathen/Config/ToCalculate.ini",
                               "C:\\Models\\" + name + "\\\r\n");
        std::filesystem::create_directories(folder_);
    }
    const std::filesystem::path& folder() const { return folder_; }

    // Runs the analyser on the folder after `fill` has written into it.
    template <class Fill>
    RunResult run(Fill fill) const {
        namespace fs = std::filesystem;
        fill(folder_);
        platform::setEditorOverride("true");
        const fs::path start = fs::current_path();
        RunResult result;
        result.status = orbanex::SymmetryMain();
        fs::current_path(start);
        platform::setEditorOverride(std::nullopt);
        result.symmetry = testsupport::readFile(folder_ / "Symmetry.txt");
        result.cmatrix = testsupport::readFile(folder_ / "Cmatrix.txt");
        result.infTable = testsupport::readFile(folder_ / "InfTable.txt");
        result.errorsExist = fs::exists(folder_ / "Errors.txt");
        result.errors = testsupport::readFile(folder_ / "Errors.txt");
        return result;
    }

private:
    testsupport::TempWinePrefix prefix_;
    std::filesystem::path folder_;
};

// Runs the analyser on a model folder that `fill` writes, in a fresh Wine prefix.
template <class Fill>
RunResult RunOnFolder(const std::string& name, Fill fill) {
    return AnalyserPrefix(name).run(fill);
}

inline RunResult RunAnalyser(const TestModel& model, const std::string& name = "Model") {
    return RunOnFolder(name, [&model](const std::filesystem::path& folder) { WriteModelFolder(model, folder); });
}

// Parsed "Cmatrix.txt".
struct Cmatrix {
    int nBlocks = 0, nRows = 0, elements = 0;
    std::vector<int> sizes;
    std::vector<std::map<int, double>> rows;
    int lines = 0;
};

inline Cmatrix ParseCmatrix(const std::string& text) {
    Cmatrix c;
    for (char ch : text) c.lines += ch == '\n';
    std::istringstream in(text);
    in >> c.nBlocks >> c.nRows >> c.elements;
    c.sizes.resize(c.nBlocks);
    for (int& s : c.sizes) in >> s;
    for (int r = 0; r < c.nRows; ++r) {
        int count = 0;
        in >> count;
        std::map<int, double> row;
        for (int e = 0; e < count; ++e) {
            int column = 0;
            double coeff = 0;
            in >> column >> coeff;
            row[column] = coeff;
        }
        c.rows.push_back(row);
    }
    return c;
}

}  // namespace orbanex_test
