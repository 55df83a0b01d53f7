// Reals read from the structure files become integers (the projection codes of the two-plane
// coordinates) only when the integer can hold them; otherwise the run stops naming file, line
// and value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RunAndWait.h"
#include "symmetry/Symcrd.h"
#include "symmetry/Tarnix.h"
#include "tests/support/ScratchFolder.h"

using namespace orbanex;

namespace {

// A line of "BhStructures.txt", read free-form: six atoms and the six rows.
std::string HiLine(const std::vector<std::string>& rows) {
    std::string line = "1 2 3 1 2 4";
    for (const std::string& row : rows) line += " " + row;
    return line + "\r\n";
}
const std::string kGoodLine = HiLine({"1 0 0", "0 0 0", "0 1 0", "0 0 1", "0 0 0", "1 0 0"});

struct Outcome {
    bool stopped = false;
    std::string errors;
    std::vector<int> codes;  // columns 4, 5, 10, 11 of the last hi
};

// Reads a model of four atoms whose his are the given "BhStructures.txt".
Outcome ReadHis(const std::string& text, int nHi) {
    testsupport::ScratchFolder folder;
    folder.enter();
    platform::setEditorOverride("true");
    folder.write("BqStructures.txt", "");
    folder.write("BhStructures.txt", text);
    errorChannel().open("Errors.txt", "Unknown");
    Array<int> info(kModelInfoSize), atomList(nHi, 12);
    Array<float> svec(nHi, 3);
    info(kInfoAtoms) = 4;
    info(kInfoHi) = nHi;
    info(kInfoCoords) = nHi;
    int svecCount = 0;
    Outcome outcome;
    try {
        ReadStructures(info, svec, atomList, svecCount);
        for (int c : {4, 5, 10, 11}) outcome.codes.push_back(atomList(nHi, c));
    } catch (const ProgramStop&) {
        outcome.stopped = true;
    }
    errorChannel().close();
    mainChannel().close();
    outcome.errors = folder.read("Errors.txt");
    platform::setEditorOverride(std::nullopt);
    return outcome;
}

TEST(ConversionRange, ProjectionBeyondAnIntegersCodeStopsWithFileLineAndValue) {
    const Outcome o = ReadHis(kGoodLine + HiLine({"1 0 0", "0 0 0", "1e8 0 0", "0 0 1", "0 0 0", "1 0 0"}), 2);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(
        o.errors,
        FreeformRecord("Error in file BhStructures.txt, line 2: plane 1 has the projection 1e+08, too large for "
                       "its code"));
}

// A first-atom row long enough to be the direction is normalised before its projection (1); a
// third-atom row is projected on it as read, so its projection can be anything.
TEST(ConversionRange, EveryProjectionIsCheckedBeforeItsCode) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string value;  // "" when the codes fit
        int plane;
    };
    const Case cases[] = {
        {"plane 2, negative", {"1 0 0", "0 0 0", "0 1 0", "0 0 1", "0 0 0", "0 0 -1e9"}, "-1e+09", 2},
        {"at an angle to the direction", {"0 1 0", "0 0 0", "0 5e7 5e7", "0 0 1", "0 0 0", "0 0 1"}, "5e+07", 1},
        {"past the largest real", {"1 1 0", "0 0 0", "3e38 3e38 0", "0 0 1", "0 0 0", "0 0 1"}, "inf", 1},
        {"just past the largest integer",
         {"1 0 0", "0 0 0", "21474837 0 0", "0 0 1", "0 0 0", "0 0 1"},
         "21474836",
         1},
        {"the largest that fit", {"1 0 0", "0 0 0", "21474000 0 0", "0 0 1", "0 0 0", "0 0 -21474000"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = ReadHis(HiLine(c.rows), 1);
        if (c.value.empty()) {
            EXPECT_FALSE(o.stopped) << o.errors;
            ASSERT_EQ(o.codes.size(), 4u);
            EXPECT_EQ(o.codes[0], 30100);
            EXPECT_NEAR(o.codes[1], 2147430000.0, 128.0);
            EXPECT_EQ(o.codes[2], 30100);
            EXPECT_NEAR(o.codes[3], -2147430000.0, 128.0);
        } else {
            EXPECT_TRUE(o.stopped);
            EXPECT_EQ(o.errors,
                      FreeformRecord("Error in file BhStructures.txt, line 1: plane " + std::to_string(c.plane) +
                                     " has the projection " + c.value + ", too large for its code"));
        }
    }
}

}  // namespace
