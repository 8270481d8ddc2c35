// The shell's kind descriptions: the extract command's shortcut never takes another
// command's.
#include "lib/platform/shell_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace trwk {
namespace {

TEST(ShellKind, ExtractShortcutTakesTheFirstLetterNoOtherCommandHas)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ILS", "Ctrl+I"},
        {"VOR", "Ctrl+V"},
        {"NDB", "Ctrl+N"},
        // Show on Map has Ctrl+M and Make BGL File Ctrl+K.
        {"MKR", "Ctrl+R"},
        {"EP", ""}};
    for (const auto& [word, shortcut] : cases) EXPECT_EQ(ExtractShortcutOf(word), shortcut) << word;
    for (const NavaidKind kind : kAllKinds) {
        const std::string& shortcut = ShellKindOf(kind).extractShortcut;
        for (const char* taken :
             {kEditShortcut, kMakeBglShortcut, kShowMapShortcut, kImportShortcut})
            EXPECT_NE(shortcut, taken);
    }
}

TEST(ShellKind, ExtractCaptionTakesTheFirstLetterNoOtherCommandHasForItsAccessKey)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ILS", "Extract &ILS Navaids...          "},
        {"VOR", "Extract &VOR Navaids...          "},
        {"NDB", "Extract &NDB Navaids...          "},
        // Show on &Map and Ma&ke BGL File.
        {"MKR", "Extract MK&R Navaids...          "},
        // &Edit, Im&port, &Options, E&xit: then "Navaids".
        {"EPOX", "Extract EPOX &Navaids...          "}};
    for (const auto& [word, caption] : cases) EXPECT_EQ(ExtractCaptionOf(word), caption) << word;
}

}  // namespace
}  // namespace trwk
