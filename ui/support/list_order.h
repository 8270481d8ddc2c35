// The order of the lists of the windows: alphabetical without regard to case, by the
// user's collation, not by character code.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace trwk {

// True when a stands before b in a list. Texts that differ in case only are equal here, so a
// stable sort keeps them in file order. A machine without a language of its own (the C
// locale) sorts as English does, in the common order of the letters.
bool ListTextLess(const QString& a, const QString& b);

// The positions of the texts in that order, texts equal in it in the order given: what a
// stable sort of the positions by ListTextLess gives, for the cost of at most one collation
// key per text (texts that sort by collation as by their character codes, such as capitals
// and digits, cost one comparison each).
std::vector<std::uint32_t> ListTextOrder(const std::vector<QString>& texts);
// The same for count texts, text i given by textOf(i), each asked for once.
std::vector<std::uint32_t> ListTextOrder(std::size_t count,
                                         const std::function<QString(std::size_t)>& textOf);

// The place of each text in that order, texts equal in it sharing one: sorting by these
// numbers sorts as ListTextLess does, for the cost of ListTextOrder.
std::vector<std::uint32_t> ListTextRanks(const std::vector<QString>& texts);

// Sorts the entries (a line's text and what it stands for) into the list order by their
// texts, entries of equal text in the order given: what a stable sort by ListTextLess gives,
// for the cost of ListTextOrder.
void SortListEntries(std::vector<std::pair<QString, int>>& entries);

}  // namespace trwk
