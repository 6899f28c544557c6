#pragma once
// Generators of hostile menu files: made in memory at test time, so no large file is kept
// in the repository.

#include <cstddef>
#include <string>

namespace HostileText {

// One Menu row laid out as the writer writes it, with the number fields given as text so
// that they can hold anything; a define comment follows when Define is not empty.
std::string Row(const std::string& Parent, const std::string& Style, const std::string& Caption,
                const std::string& Define = "");

// Caption of the Index-th generated row (1-based): "N" and the number.
std::string RowCaption(int Index);

// Count rows, each under the row before it (the first under the root): a chain Count deep.
std::string NestedChain(int Count);

// Count rows, all under the root.
std::string FlatRows(int Count);

// Count rows whose parents take turns: the root, then the row read just before (which is
// always the last in pre-order), so each parent is far from the one before.
std::string AlternatingParents(int Count);

// Count rows, each under a row drawn from Seed among the root and the rows before it.
std::string RandomParents(int Count, unsigned Seed);

// Length bytes drawn from Seed. Unsalted, any byte, NUL included. Salted, no NUL, and pieces
// of menu file syntax (markers, comment ends, quotes, colons, commas, digits, every kind of
// line end) mixed in, so that the reader gets past its first checks often.
std::string RandomBytes(unsigned Seed, size_t Length, bool Salted);

}  // namespace HostileText
