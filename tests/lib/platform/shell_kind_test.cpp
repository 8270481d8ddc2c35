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

}  // namespace
}  // namespace trwk
