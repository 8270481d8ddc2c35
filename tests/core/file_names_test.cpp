/*
 * Checks that the last four characters of a file name give way to a new extension, counted as
 * UTF-8 characters and not bytes, and that shorter names are extended instead.
 */
#include "core/file_names.h"

#include <gtest/gtest.h>

namespace trwk {
namespace {

TEST(NameWithLastFourReplaced, ReplacesTheLastFourCharacters)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // Only the tail counts: lszh.2000.ndb keeps its inner dot, and .ils, just four characters,
    // leaves nothing but the new extension.
    const Case cases[] = {
        {"navils.bgl", ".ils", "navils.ils"},
        {"nav.ils", ".bgl", "nav.bgl"},
        {"lszh.2000.ndb", ".bgl", "lszh.2000.bgl"},
        {".ils", ".bgl", ".bgl"},
        {"beacon", ".ndb", "be.ndb"},                      // no extension: still four characters
        {"cr\xC3\xA9t\xC3\xA9.bgl", ".ils", "cr\xC3\xA9t\xC3\xA9.ils"},  // UTF-8 kept whole
        {"\xC3\xA9t\xC3\xA9s", ".vor", ".vor"},            // four characters in six bytes
        {"a.b", ".ils", "a.b.ils"},                        // shorter: appended
        {"", ".bgl", ".bgl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameWithLastFourReplaced(c.name, c.extension), c.expected);
    }
}

}  // namespace
}  // namespace trwk
