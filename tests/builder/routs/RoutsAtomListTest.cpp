#include "builder/routs/RoutsAtomList.h"

#include <gtest/gtest.h>

#include "modelfolder/Error.h"

namespace {

std::vector<int> parse(const std::string& text) {
    std::vector<int> list{99};
    ParseAtomList(text, list);
    return list;
}

TEST(RoutsAtomList, TextsGiveTheirLists) {
    const struct {
        const char* text;
        std::vector<int> list;
    } cases[] = {
        {"1,3:5,8", {1, 3, 4, 5, 8}},
        {"3:3", {3}},
        {"5:3", {}},
        {"2,2", {2, 2}},
        {"1,", {1}},
        {"", {}},
        {" 4, 7", {4, 7}},
        {"9,1:2", {9, 1, 2}},
        {" 2: 4", {2, 3, 4}},
        {"-1", {-1}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.list) << '"' << c.text << '"';
}

TEST(RoutsAtomList, BadItemsFailWithTheConversionMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1,,2", "'' is not a valid integer value"},     {"1 ,2", "'1 ' is not a valid integer value"},
        {"3 ", "'3 ' is not a valid integer value"},     {"a", "'a' is not a valid integer value"},
        {"1:2:3", "'2:3' is not a valid integer value"}, {"x:2", "'x' is not a valid integer value"},
        {",", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        std::vector<int> list;
        try {
            ParseAtomList(c.text, list);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const modelfolder::Error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(RoutsAtomList, CheckedListRefusesNumbersOutsideTheModelBeforeExpanding) {
    std::vector<int> list;
    ParseAtomList("1:4,2", list, 4, "Group of atoms");
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 2}));
    for (const char* text : {"0", "5", "1:5", "0:2", "1:2000000000", "3,-1"}) {
        try {
            ParseAtomList(text, list, 4, "Group of atoms");
            ADD_FAILURE() << "no error for " << text;
        } catch (const modelfolder::Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"Group of atoms\""), std::string::npos) << message;
            EXPECT_NE(message.find("1 to 4"), std::string::npos) << message;
        }
    }
}

}  // namespace
