#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symmetry/Freeform.h"

using namespace orbanex;

namespace {

struct IntCase {
    const char* text;
    bool ok;
    std::vector<int> expected;  // the three items after the read (9 = left unchanged)
};

TEST(FreeformRead, IntegersFromTablesOfTexts) {
    const IntCase cases[] = {
        {"1 2 3", true, {1, 2, 3}},
        {"  1,2,3\r\n", true, {1, 2, 3}},
        {"1 , 2 ,3", true, {1, 2, 3}},
        {"\t-1\t+2 3", true, {-1, 2, 3}},
        {"1\r\n\r\n2\r\n3\r\n", true, {1, 2, 3}},  // one read takes as many lines as it needs
        {"3*7", true, {7, 7, 7}},
        {"2*5 6", true, {5, 5, 6}},
        {"1,,3", true, {1, 9, 3}},  // an empty place between commas keeps the item
        {",2,3", true, {9, 2, 3}},
        {"2* 4", true, {9, 9, 4}},
        {"1 / 5 6", true, {1, 9, 9}},  // the slash ends the read
        {"1 2 x", false, {1, 2, 9}},   // items before the failure keep their values
        {"1 2.0 3", false, {1, 9, 9}},
        {"1 2", false, {1, 2, 9}},  // end of the text
        {"", false, {9, 9, 9}},
        {"99999999999 1 1", false, {9, 9, 9}},
    };
    for (const IntCase& c : cases) {
        FreeformReader reader(c.text);
        int v[3] = {9, 9, 9};
        EXPECT_EQ(reader.read(v[0], v[1], v[2]), c.ok) << c.text;
        EXPECT_EQ(std::vector<int>(v, v + 3), c.expected) << c.text;
    }
}

TEST(FreeformRead, RealsFromTablesOfTexts) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"1.5000", true, 1.5f},     {"    -0.2500", true, -0.25f},
        {"7", true, 7.0f},          {".5", true, 0.5f},
        {"1E3", true, 1000.0f},     {"2.5D-1", true, 0.25f},
        {"-1.0e+2", true, -100.0f}, {"1.2.3", false, 0},
        {"abc", false, 0},          {"1e39", false, 0},
        {"1E", false, 0},           {"-", false, 0},
        {"inf", false, 0},          {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        FreeformReader reader(c.text);
        float v = 42.0f;
        EXPECT_EQ(reader.read(v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FreeformRead, EachReadStartsOnANewLine) {
    // The fixed-column lines of a structure file: the surplus of a line is skipped.
    FreeformReader reader("   1   2     1.0000     2.0000 extra\r\n   3   4\r\n");
    int a = 0, b = 0;
    ASSERT_TRUE(reader.read(a));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(reader.lineNumber(), 2);
    ASSERT_TRUE(reader.read(a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_FALSE(reader.read(a));
}

TEST(FreeformRead, FailedReadSkipsToTheNextLine) {
    FreeformReader reader("1 x 3\r\n4 5 6\r\n");
    int v[3] = {};
    EXPECT_FALSE(reader.read(std::span<int>(v)));
    EXPECT_TRUE(reader.read(std::span<int>(v)));
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[2], 6);
}

TEST(FreeformRead, MixedSpansAcrossLines) {
    FreeformReader reader("   1   2\r\n  0.5 -0.5\r\n 1 2 3 4\r\n");
    int atoms[2];
    float reals[6];
    ASSERT_TRUE(reader.read(std::span<int>(atoms), std::span<float>(reals)));
    EXPECT_EQ(atoms[1], 2);
    EXPECT_FLOAT_EQ(reals[1], -0.5f);
    EXPECT_FLOAT_EQ(reals[5], 4.0f);
}

TEST(FreeformRead, TextItems) {
    struct Case {
        const char* text;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Corvathen\\Fragments\\Joint\\\r\n", 140, "C:\\Corvathen\\Fragments\\Joint\\"},
        {"  C:\\My Models\\Benzene\\", 140, "C:\\My"},  // ends at the first blank
        {"a,b", 140, "a"},
        {"dir/sub", 140, "dir"},
        {"'a b''c'", 140, "a b'c"},
        {"abcdefgh", 4, "abcd"},
    };
    for (const Case& c : cases) {
        FreeformReader reader(c.text);
        std::string value;
        ASSERT_TRUE(reader.read(TextItem{value, c.length})) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    FreeformReader empty("   \r\n");
    std::string value = "kept";
    EXPECT_FALSE(empty.read(TextItem{value}));
}

TEST(FreeformWrite, RealsWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.0f, "1.000000"},
        {-1.0f, "-1.000000"},
        {12.34568f, "12.345680"},
        {0.7071068f, "7.071068E-01"},
        {-0.5f, "-5.000000E-01"},
        {12345678.0f, "1.234568E+07"},
        {0.0f, "0.000000E+00"},
        {-0.0f, "0.000000E+00"},
        {9999999.0f, "9999999.000000"},
        {1234567.0f, "1234567.000000"},
        {9.9999999f, "10.000000"},
        {0.99999994f, "9.999999E-01"},
        {10000000.0f, "1.000000E+07"},
        {1.5e-7f, "1.500000E-07"},
    };
    for (const Case& c : cases) {
        std::string field = FormatReal(c.value);
        ASSERT_EQ(field.size(), 15u) << c.text;
        EXPECT_EQ(field.substr(15 - std::string(c.text).size()), c.text);
        EXPECT_EQ(field.find_first_not_of(' '), 15 - std::string(c.text).size()) << c.text;
    }
}

TEST(FreeformWrite, Records) {
    struct Case {
        std::string record;
        std::string expected;
    };
    const std::string b11(11, ' ');
    const Case cases[] = {
        // Cmatrix header: 2 blocks, 5 rows, 9 elements
        {FreeformRecord(2, 5, 9), b11 + "2" + b11 + "5" + b11 + "9\r\n"},
        // Cmatrix element: coordinate 3, coefficient 0.7071068
        {FreeformRecord(3, 0.7071068f), b11 + "3" + "    7.071068E-01\r\n"},
        {FreeformRecord(12, 1.0f), std::string(10, ' ') + "12" + std::string(8, ' ') + "1.000000\r\n"},
        {FreeformRecord(-60), std::string(9, ' ') + "-60\r\n"},
        {FreeformRecord("Error reading file InfTable.txt"), " Error reading file InfTable.txt\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.record, c.expected);
}

TEST(FreeformWrite, LinesSplitAtEightyCharacters) {
    // InfTable.txt after the rewrite: six counts on line 1, nCoords and nBlocks on line 2.
    FreeformWriter counts;
    for (int v : {3, 2, 1, 0, 0, 0, 3, 2}) counts.integer(v);
    std::string text = counts.str();
    std::string line1, line2;
    for (int v : {3, 2, 1, 0, 0, 0}) line1 += FormatInteger(v).insert(0, " ");
    line2 = " " + FormatInteger(3) + " " + FormatInteger(2);
    EXPECT_EQ(text, line1 + "\r\n" + line2 + "\r\n");
    EXPECT_EQ(line1.size(), 72u);

    // Seven block sizes: six per line.
    FreeformWriter sizes;
    for (int b = 1; b <= 13; ++b) sizes.integer(b);
    std::string s = sizes.str();
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 3);

    // Five reals fill a line of exactly 80 characters; the sixth starts a new one.
    FreeformWriter reals;
    for (int k = 0; k < 6; ++k) reals.real(1.0f);
    std::string r = reals.str();
    EXPECT_EQ(r.find("\r\n"), 80u);
    EXPECT_EQ(r.size(), 80u + 2 + 16 + 2);

    // A message with a 140-character name field: three lines, the last two of blanks.
    std::string name(140, ' ');
    name.replace(0, 12, "InfTable.txt");
    std::string message = FreeformRecord("Error opening file " + name);
    std::string expected = " " + ("Error opening file " + name).substr(0, 79) + "\r\n " + std::string(79, ' ') +
                           "\r\n  \r\n";
    EXPECT_EQ(message, expected);

    // A text after numbers is split where the line is full.
    std::string mixed = FreeformRecord(1, 2, 3, 4, 5, 6, std::string(20, 'x'));
    EXPECT_EQ(mixed, std::string(" ") + FormatInteger(1) + " " + FormatInteger(2) + " " + FormatInteger(3) + " " +
                         FormatInteger(4) + " " + FormatInteger(5) + " " + FormatInteger(6) + " " +
                         std::string(7, 'x') + "\r\n " + std::string(13, 'x') + "\r\n");
}

}  // namespace
