/*
 * Builds the description of each program's shell from the traits of its kind, which give the kind
 * word and extension, and from the rows and height an OwnParts overload adds. ShellKindOf turns
 * the run-time kind into a traits type, and Describe puts the names, captions and titles together
 * from it. The extract command's access key and shortcut are worked out from the kind word so that
 * they keep clear of the other commands' keys.
 */
#include "lib/platform/shell_kind.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"

namespace trwk {

namespace {

// Describe and ExtractCaptionOf share this text, so the access key shown in the menu is the one
// the extract command avoids.
constexpr const char* kEditCaptionStart = "&Edit ";

constexpr const char* kDisableMessagesLabel = "Disable non critical messages and warnings";

// What the shell of one kind has of its own, beside its kind word and extension.
struct ShellOwnParts {
    std::vector<OptionRow> optionRows;
    int optionsHeightTwips;
};

ShellOwnParts OwnParts(KindTraits<IlsRecord>)
{
    return {.optionRows = {{kDisableMessagesLabel, &Settings::DisableMessages},
                           {"Only use \"standard\" FS2000 ILS range", &Settings::UseStandardRange},
                           {"Display Lat/Lon using seconds", &Settings::UseSeconds}},
            .optionsHeightTwips = 2115};
}

ShellOwnParts OwnParts(KindTraits<VorRecord>)
{
    // The magnetic variation row goes with Traits::kHasMagVar: without that flag the settings file
    // has no ComputeMagVar line and the choice would not be kept. The fourth row adds 405 twips to
    // the 2115 of the three-row dialogs.
    return {.optionRows = {{kDisableMessagesLabel, &Settings::DisableMessages},
                           {"Always compute FS magnetic variation", &Settings::ComputeMagVar, true},
                           {"Only use \"standard\" FS2000 VOR ranges", &Settings::UseStandardRange},
                           {"Displat Lat/Lon using seconds", &Settings::UseSeconds}},
            .optionsHeightTwips = 2520};
}

ShellOwnParts OwnParts(KindTraits<NdbRecord>)
{
    return {.optionRows = {{kDisableMessagesLabel, &Settings::DisableMessages},
                           {"Only use \"standard\" FS2000 NDB range", &Settings::UseStandardRange},
                           {"Display Lat/Lon using seconds", &Settings::UseSeconds}},
            .optionsHeightTwips = 2115};
}

template <typename Traits>
ShellKind Describe(Traits traits)
{
    const std::string word(Traits::kWord);
    const std::string extension(Traits::kExtension);
    // Drops the dot: ".ils" gives "trwkils". An empty extension would make substr throw.
    const std::string programName = "trwk" + extension.substr(1);
    ShellOwnParts own = OwnParts(traits);
    return ShellKind{
        .kind = Traits::kKind,
        .programName = programName,
        .settingsFileName = programName + ".ini",
        .caption = "Tarnwick 2000 - Flight Simulator 2000 " + word + " Editor",
        .toolsMenuName = "mnu" + word + "Tools",
        .toolsMenuCaption = word + " &Tools     ",
        .extractCaption = ExtractCaptionOf(word),
        .extractShortcut = ExtractShortcutOf(word),
        .editCaption = kEditCaptionStart + word + " Database...",
        .filterLabel = KindFilterLabel(Traits::kKind),
        .filterPattern = KindFilterPattern(Traits::kKind),
        .editDialogTitle = "Select the " + word + " database to edit",
        .convertDialogTitle = "Select the " + word + " database to convert",
        .usesMagVarFile = Traits::kHasMagVar,
        .settingsLayout = SettingsLayout{.withComputeMagVar = Traits::kHasMagVar},
        .optionRows = std::move(own.optionRows),
        .optionsHeightTwips = own.optionsHeightTwips,
        .versionLine = "Flight Simulator 2000 " + word + " Editor - Version 3.00",
    };
}

}  // namespace

// The access key of a caption, in lower case; none for a caption without one.
char AccessKeyOf(std::string_view caption)
{
    const std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return '\0';
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
}

std::string ExtractCaptionOf(std::string_view word)
{
    const std::string_view others[] = {kEditCaptionStart, kMakeBglCaption, kShowMapCaption,
                                       kImportCaption,    kOptionsCaption, kExitCaption};
    // The taken keys are e, k, m, p, o and x, so "ILS" gets its I, while a word "MEK" would pass
    // on to the N of "Navaids". The isalnum test keeps the key off spaces and dots.
    const auto free = [&others](char letter) {
        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        return std::isalnum(static_cast<unsigned char>(letter)) &&
               std::none_of(std::begin(others), std::end(others),
                            [key](std::string_view c) { return AccessKeyOf(c) == key; });
    };
    std::string text = std::string(word) + " Navaids...          ";
    const auto at = std::find_if(text.begin(), text.end(), free);
    if (at != text.end()) text.insert(at, '&');
    // Put in front only now, so that no letter of "Extract" can be chosen.
    return "Extract " + text;
}

std::string ExtractShortcutOf(std::string_view word)
{
    const std::string_view taken[] = {kEditShortcut, kMakeBglShortcut, kShowMapShortcut,
                                      kImportShortcut};
    for (const char letter : word) {
        std::string shortcut = std::string("Ctrl+") + letter;
        // The comparison is exact, so the word has to be in capitals: "Ctrl+e" would not match
        // "Ctrl+E".
        if (std::find(std::begin(taken), std::end(taken), shortcut) == std::end(taken))
            return shortcut;
    }
    return std::string();
}

const ShellKind& ShellKindOf(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) -> const ShellKind& {
        // Each traits type has its own instance of the lambda and so its own static, built at the
        // first call for that kind; the reference stays good until the program ends. Without the
        // written return type the lambda would return a copy.
        static const ShellKind shell = Describe(traits);
        return shell;
    });
}

std::string AboutText(const ShellKind& kind)
{
    return kind.versionLine +
           "\n\nNavaid database editor and BGL compiler for FS2000 scenery\n"
           "Built for scenery designers";
}

}  // namespace trwk
