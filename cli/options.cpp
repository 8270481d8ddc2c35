/*
 * Walks a command's arguments once, left to right, and hands each option or word to a callback
 * that stores it in the command's own variables. The functions after ParseOptions build those
 * callbacks around references, so the variables must outlive the rules. Nothing is rolled back on
 * failure: what was taken before the first problem stays stored.
 */
#include "cli/options.h"

#include <algorithm>
#include <ostream>

namespace trwk::cli {

bool ParseOptions(std::span<const std::string_view> args, std::span<const OptionRule> rules,
                  OptionStyle style, const TakeWord& word)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool option =
            !optionsEnded && arg.starts_with("-") && !(style.dashAloneIsWord && arg.size() == 1);
        if (!option) {
            if (!word(arg)) return false;
            continue;
        }
        if (style.doubleDashEnds && arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t left = args.size() - i - 1;
        // The value count is part of the match, so an option short of values fails just like an
        // unknown one.
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& r) {
            return r.name == arg && r.valueCount <= left;
        });
        if (rule == rules.end()) return false;
        if (!rule->take(args.subspan(i + 1, rule->valueCount))) return false;
        // Skips the values only; the loop's own step skips the option. With --kind at index 0 and
        // one value, i becomes 1 here and 2 at the next turn.
        i += rule->valueCount;
    }
    return true;
}

TakeOption SetFlag(bool& on)
{
    return [&on](std::span<const std::string_view>) {
        on = true;
        return true;
    };
}

TakeOption OutputName(std::optional<std::string>& output, std::string_view command,
                      std::ostream& err)
{
    return [&output, command, &err](std::span<const std::string_view> values) {
        if (output) return false;
        output = values[0];
        if (output->empty()) err << "trwk " << command << ": -o needs a file name\n";
        return !output->empty();
    };
}

TakeWord OneWord(std::string& word)
{
    return [&word](std::string_view given) {
        if (!word.empty()) return false;
        word = given;
        return true;
    };
}

}  // namespace trwk::cli
