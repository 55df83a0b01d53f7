#include "builder/routs/RoutsAtomList.h"

#include "builder/routs/RoutsEdit.h"
#include "modelfolder/Convert.h"

namespace {

void parse(const std::string& text, std::vector<int>& atomList, int nAtoms, const std::string* fieldName) {
    atomList.clear();
    const auto check = [&](int value) {
        if (fieldName) CheckAtomNumber(value, nAtoms, *fieldName);
    };
    std::string s = text;
    while (!s.empty()) {
        const std::size_t comma = s.find(',');
        const std::string item = comma == std::string::npos ? s : s.substr(0, comma);
        s.erase(0, comma == std::string::npos ? s.size() : comma + 1);
        const std::size_t colon = item.find(':');
        if (colon != std::string::npos) {
            const int a = modelfolder::StrToInt(item.substr(0, colon));
            const int b = modelfolder::StrToInt(item.substr(colon + 1));
            check(a);
            check(b);
            for (long long k = a; k <= b; ++k) atomList.push_back(static_cast<int>(k));
        } else {
            const int a = modelfolder::StrToInt(item);
            check(a);
            atomList.push_back(a);
        }
    }
}

}  // namespace

void ParseAtomList(const std::string& text, std::vector<int>& atomList) { parse(text, atomList, 0, nullptr); }

void ParseAtomList(const std::string& text, std::vector<int>& atomList, int nAtoms, const std::string& fieldName) {
    parse(text, atomList, nAtoms, &fieldName);
}
