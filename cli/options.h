// The options of a trwk command read from its arguments by one table.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace trwk::cli {

// One option of a command: its name, how many words after it are its values, and what
// taking it does. take returns false when the command line is wrong: a value refused, or
// the option given again where it may be given once.
struct OptionRule {
    std::string_view name;
    std::size_t valueCount = 0;
    std::function<bool(std::span<const std::string_view> values)> take;
};

// How a command reads the words that are not its options.
struct OptionStyle {
    // "--" ends the options: every word after it is a word, even one beginning with "-".
    bool doubleDashEnds = true;
    // A lone "-" is a word rather than an unknown option.
    bool dashAloneIsWord = false;
};

// Goes through args in order: each option of rules with its values is taken, every other
// word goes to word, which returns false when the command takes no more words. False at the
// first problem: an unknown option, an option without all its values, or take or word
// returning false.
bool ParseOptions(std::span<const std::string_view> args, std::span<const OptionRule> rules,
                  OptionStyle style, const std::function<bool(std::string_view word)>& word);

}  // namespace trwk::cli
