#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <locale>

#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/TextFile.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/PrefixTest.h"

using namespace modelfolder;
namespace fs = std::filesystem;
using testsupport::ErrorOf;

namespace {

TEST(Convert, IntegerFieldsFollowTheColumnReadersRules) {
    const std::pair<const char*, int> good[] = {{"   3", 3},
                                                {"12", 12},
                                                {"  -7", -7},
                                                {"+5", 5},
                                                {"2147483647", 2147483647},
                                                {"-2147483648", -2147483647 - 1},
                                                {"0007", 7}};
    for (const auto& [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;

    for (const char* bad : {"", "    ", "3 ", " 3 ", "1.5", "x", "-", "2147483648", "1,000"})
        EXPECT_EQ(ErrorOf([&] { StrToInt(bad); }), std::string("'") + bad + "' is not a valid integer value");
}

TEST(Convert, RealFieldsTakeThePointWhateverTheLocale) {
    // The C++ global locale and, where installed, a C locale with a decimal comma: neither may
    // change how model files read or write.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const char* cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");

    const std::pair<const char*, double> good[] = {
        {"     1.5000", 1.5}, {"    -0.2500", -0.25}, {"1.088 ", 1.088},   {"12", 12.0},   {".5", 0.5},
        {"5.", 5.0},          {"1e3", 1000.0},        {"-1.5E-2", -0.015}, {"+2.25", 2.25}};
    for (const auto& [text, value] : good) EXPECT_DOUBLE_EQ(StrToFloat(text), value) << text;
    EXPECT_EQ(FormatReal(1.5), "     1.5000");

    for (const char* bad : {"", "   ", "1,5", "abc", "1.5x", ".", "1e", "--1", "1.2.3", "1e999"})
        EXPECT_EQ(ErrorOf([&] { StrToFloat(bad); }),
                  std::string("'") + bad + "' is not a valid floating point value");
    // Dialog input may also use the locale's separator.
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", ','), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", ','), 1.5);

    if (cLocale) std::setlocale(LC_ALL, "C");
    std::locale::global(saved);
}

TEST(Convert, FixedColumnsRightAlignAndWidenButNeverCut) {
    const std::pair<double, const char*> reals[] = {
        {1.5, "     1.5000"},        {-0.25, "    -0.2500"},      {0.0, "     0.0000"},
        {-0.00004, "     0.0000"},   {2.00006, "     2.0001"},    {12.34567, "    12.3457"},
        {99999.9999, " 99999.9999"}, {-9999.9999, " -9999.9999"}, {-10000.0, "-10000.0000"},
        {100000.0, "100000.0000"},   {-100000.0, "-100000.0000"}, {1000000.0, "1000000.0000"}};
    for (const auto& [value, text] : reals) EXPECT_EQ(FormatReal(value), text) << value;

    EXPECT_EQ(FormatInt(3, 12), "           3");
    EXPECT_EQ(FormatInt(-7, 4), "  -7");
    EXPECT_EQ(FormatInt(1000, 4), "1000");
    EXPECT_EQ(FormatInt(12345, 4), "12345");
}

// Eleven characters fill the column and leave no blank before it: Orbanex, reading free-form,
// would take it together with the field before.
TEST(Convert, ARealFitsItsColumnWhenItsTextLeavesABlankBeforeIt) {
    for (double v : {0.0, 99999.9999, 99999.99994, -9999.9999, -9999.99994, -9999.0, 1e-30})
        EXPECT_TRUE(FitsRealColumn(v)) << v;
    for (double v : {-10000.0, 100000.0, 99999.99996, -9999.99996, 999999.9999, -99999.9999, 1e6, 3e38, -1e300,
                     std::nan(""), double(INFINITY)})
        EXPECT_FALSE(FitsRealColumn(v)) << v;
}

TEST(Convert, RealsRoundAsTheirDecimalValueDoes) {
    // The shortcut through one integer must agree with correctly rounded fixed notation.
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::pow(10.0, (i % 12) - 4);
        double v = unit(rng) * magnitude;
        if (i % 7 == 0) v = std::round(v * 1e4) / 1e4 + (i % 2 ? 5e-5 : -5e-5);  // near ties
        char buf[400];
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
        std::string expected(buf, res.ptr);
        if (expected == "-0.0000") expected = "0.0000";
        if (expected.size() < 11) expected.insert(0, 11 - expected.size(), ' ');
        ASSERT_EQ(FormatReal(v), expected) << std::hexfloat << v;
    }
}

TEST(Convert, ColumnFieldsShortenAtTheLineEnd) {
    EXPECT_EQ(ColumnField("   1   2", 1, 4), "   1");
    EXPECT_EQ(ColumnField("   1   2", 5, 4), "   2");
    EXPECT_EQ(ColumnField("   1  2", 5, 4), "  2");
    EXPECT_EQ(ColumnField("   1", 5, 4), "");
    EXPECT_EQ(ColumnField("", 1, 12), "");
}

TEST(Convert, ErrorBoxAddsAFullStopOnlyAfterLettersAndDigits) {
    EXPECT_EQ(WithFullStop("Disk full"), "Disk full.");
    EXPECT_EQ(WithFullStop("List index out of bounds (3)"), "List index out of bounds (3)");
    EXPECT_EQ(WithFullStop("'abc' is not a valid floating point value"),
              "'abc' is not a valid floating point value.");
    EXPECT_EQ(IoErrorMessage(2), "File not found");
    EXPECT_EQ(IoErrorMessage(3), "Invalid filename");
    EXPECT_EQ(IoErrorMessage(4), "Too many open files");
    EXPECT_EQ(IoErrorMessage(5), "File access denied");
    EXPECT_EQ(IoErrorMessage(101), "Disk full");
    EXPECT_EQ(IoErrorMessage(32), "I/O error 32");
}

class TextFileTest : public testsupport::PrefixTest {};

TEST_F(TextFileTest, LinesSplitAtCrLfOrEitherAloneAndEndAtNul) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("a\r\nb\0c\r\nd", 10), {"a", "b"}},
    };
    for (const auto& [text, lines] : cases) {
        put("Lines.txt", text);
        EXPECT_EQ(LoadLines(std::string(testFolder) + "Lines.txt"), lines);
    }
    EXPECT_EQ(ErrorOf([&] { LineAt(std::vector<std::string>{"x"}, 1); }), "List index out of bounds (1)");
}

TEST_F(TextFileTest, MissingFilesAndFoldersAreReportedAsWindowsDoes) {
    EXPECT_EQ(ErrorOf([&] { LoadLines(std::string(testFolder) + "None.txt"); }),
              "Cannot open file \"C:\\Morvalentix\\Molecules\\Test\\None.txt\". The system "
              "cannot find the file specified");
    EXPECT_EQ(ErrorOf([&] { LoadLines("C:\\Nowhere\\None.txt"); }),
              "Cannot open file \"C:\\Nowhere\\None.txt\". The system cannot find the path "
              "specified");
}

TEST_F(TextFileTest, ReplacingKeepsTheOldFileWholeWhenTheWriteFails) {
    const std::string path = std::string(testFolder) + "Data.txt";
    ReplaceFile(path, "old\r\n");
    EXPECT_EQ(read("Data.txt"), "old\r\n");
    ReplaceFile(path, "new\r\n");
    EXPECT_EQ(read("Data.txt"), "new\r\n");

    // A read-only file (Windows' read-only attribute) is refused and stays as it was.
    fs::permissions(hostFolder() / "Data.txt", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(ErrorOf([&] { ReplaceFile(path, "lost\r\n"); }), "File access denied");
    EXPECT_EQ(ErrorOf([&] { ReplaceFile(path, "lost\r\n", WriteFailure::CannotCreate); }),
              "Cannot create file \"" + path + "\". Access is denied");
    EXPECT_EQ(read("Data.txt"), "new\r\n");

    EXPECT_EQ(ErrorOf([&] { ReplaceFile("C:\\Nowhere\\Data.txt", "x"); }), "Invalid filename");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(hostFolder())) ++files;
    EXPECT_EQ(files, 1);
}

}  // namespace
