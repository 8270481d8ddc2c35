/*
 * Sorts the words of a command line into an action, at most one file and an error text. A lone
 * --version or --help is settled first; then one pass goes through the words, skipping what the
 * toolkit reads itself and keeping the file. The first word that does not fit ends the pass with a
 * usage error.
 */
#include "lib/platform/program_arguments.h"

#include <algorithm>
#include <array>

namespace trwk {

namespace {

// The options the window toolkit reads from every program's command line, without their
// leading dash: those that take a value (as the next word or after "=") and those that do
// not.
constexpr std::array<std::string_view, 12> kToolkitOptionsWithValue = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "display",
    "geometry",        "style",
    "stylesheet",      "session"};
constexpr std::array<std::string_view, 6> kToolkitFlags = {"reverse", "widgetcount", "nograb",
                                                           "dograb",  "sync",        "testability"};

bool Contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ProgramArguments ParseProgramArguments(std::span<const std::string_view> arguments)
{
    ProgramArguments result;
    if (arguments.size() == 1 && arguments[0] == "--version") {
        result.action = ProgramArguments::Action::Version;
        return result;
    }
    if (arguments.size() == 1 && arguments[0] == "--help") {
        result.action = ProgramArguments::Action::Help;
        return result;
    }
    // The file is cleared because one may already have been kept: "a.ils -frob" gives the error
    // alone.
    auto refuse = [&result](std::string error) {
        result.action = ProgramArguments::Action::UsageError;
        result.error = std::move(error);
        result.file.clear();
        return result;
    };
    bool optionsEnded = false;
    bool haveFile = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        // Only the first "--" is dropped; behind it "-x.ils" or a second "--" is a file name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
            const auto equals = name.find('=');
            const bool valueGiven = equals != std::string_view::npos;
            if (valueGiven) name = name.substr(0, equals);
            if (Contains(kToolkitOptionsWithValue, name)) {
                // A value in the next word is skipped unread, so in "-style -reverse" the second
                // word is the style. With "=" nothing more is skipped.
                if (!valueGiven && ++i >= arguments.size())
                    return refuse("option " + std::string(arg) + " needs a value");
                continue;
            }
            // A flag takes no value: "-reverse=1" goes on to the unknown option error.
            if (!valueGiven && Contains(kToolkitFlags, name)) continue;
            if (arg == "--version" || arg == "--help")
                return refuse("option " + std::string(arg) + " stands alone");
            return refuse("unknown option " + std::string(arg));
        }
        // An empty word counts as the file too, so result.file being empty could not tell this.
        if (haveFile) return refuse("one file at most");
        result.file = std::string(arg);
        haveFile = true;
    }
    return result;
}

}  // namespace trwk
