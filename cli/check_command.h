// trwk check: the coverage check of a navaid database from the command line.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace trwk::cli {

// The exit code when the check found something.
inline constexpr int kExitFindings = 3;

// trwk check DB [--with FILE]... [--magdec FILE] [--all]: one line per finding, most serious
// first, with --all the notes after them, then their count.
// Exit 0 when nothing was found, 3 when something was, 1 when a file cannot be read, 2 on a
// wrong command line.
int RunCheck(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace trwk::cli
