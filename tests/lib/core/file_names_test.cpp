#include "lib/core/file_names.h"

#include <gtest/gtest.h>

namespace trwk {
namespace {

TEST(FileNameOfPath, TheCharactersBehindTheLastSlash)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/nav/KJFK.ILS", "KJFK.ILS"},
        {"/KJFK.ILS", "KJFK.ILS"},
        {"nav/a/b.vor", "b.vor"},
        {"KJFK.ILS", "KJFK.ILS"},  // a name without a folder is the name
        {"/nav/", ""},             // a folder names no file
        {"/", ""},
        {"", ""},
        {"/nav/Z\xC3\xBCrich.ndb", "Z\xC3\xBCrich.ndb"},
        {"/nav/back\\slash.ils", "back\\slash.ils"},  // a backslash belongs to the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOfPath(c.path), c.expected);
    }
}

TEST(NameWithLastFourReplaced, ReplacesTheLastFourCharacters)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"navils.bgl", ".ils", "navils.ils"},
        {"nav.ils", ".bgl", "nav.bgl"},
        {"lszh.2000.ndb", ".bgl", "lszh.2000.bgl"},
        {".ils", ".bgl", ".bgl"},
        {"beacon", ".ndb", "be.ndb"},  // no extension: still four characters
        {"cr\xC3\xA9t\xC3\xA9.bgl", ".ils", "cr\xC3\xA9t\xC3\xA9.ils"},  // UTF-8 kept whole
        {"\xC3\xA9t\xC3\xA9s", ".vor", ".vor"},  // four characters in six bytes
        {"a.b", ".ils", "a.b.ils"},              // shorter: appended
        {"", ".bgl", ".bgl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameWithLastFourReplaced(c.name, c.extension), c.expected);
    }
}

}  // namespace
}  // namespace trwk
