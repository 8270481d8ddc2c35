// The options of a trwk command read from its arguments by one table.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trwk::cli {

// One option of a command: its name, how many words after it are its values, and what
// taking it does. take returns false when the command line is wrong: a value refused, or
// the option given again where it may be given once.
using TakeOption = std::function<bool(std::span<const std::string_view> values)>;
struct OptionRule {
    std::string_view name;
    std::size_t valueCount = 0;
    TakeOption take;
};

// What a command does with a word that is not an option; false when it takes no more.
using TakeWord = std::function<bool(std::string_view word)>;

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
                  OptionStyle style, const TakeWord& word);

// An option without values that turns on, as often as it is given.
TakeOption SetFlag(bool& on);
// The one value of -o, the file a command writes: given once and not empty. An empty one
// is refused with "trwk COMMAND: -o needs a file name" to err.
TakeOption OutputName(std::optional<std::string>& output, std::string_view command,
                      std::ostream& err);
// The word of a command that takes one: a second is refused.
TakeWord OneWord(std::string& word);
// Every word, in order.
template <typename Word>
TakeWord AllWords(std::vector<Word>& words)
{
    return [&words](std::string_view word) {
        words.emplace_back(word);
        return true;
    };
}

}  // namespace trwk::cli
