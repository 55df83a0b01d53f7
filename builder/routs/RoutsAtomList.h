#pragma once
// Atom lists typed into the group dialogs: items separated by commas, each an atom number or a
// range "a:b" (a to b inclusive, nothing when b < a), in the order written, repeats kept.
#include <string>
#include <vector>

// Fills atomList (emptied first). An item that is not an integer throws
// modelfolder::Error "'%s' is not a valid integer value"; blanks before a number are skipped,
// any other blank fails.
void ParseAtomList(const std::string& text, std::vector<int>& atomList);

// The same, refusing any number outside 1 .. nAtoms (both bounds of a range, before it is
// expanded) with the message of CheckAtomNumber naming `fieldName`.
void ParseAtomList(const std::string& text, std::vector<int>& atomList, int nAtoms, const std::string& fieldName);
