// The pieces the descriptions are made of: lists placed by the kind's own ids.
#include "lib/editor/description_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trwk {
namespace {

enum class Box { First, Second, Third };

TEST(DescriptionPartsTest, ListsArePlacedByTheirIdsWhateverTheOrderGiven)
{
    const std::vector<FrameDescription> frames = Frames<Box>({{Box::Third, {.name = "third"}},
                                                              {Box::First, {.name = "first"}},
                                                              {Box::Second, {.name = "second"}}});
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[static_cast<std::size_t>(Place(Box::First))].name, "first");
    EXPECT_EQ(frames[static_cast<std::size_t>(Place(Box::Second))].name, "second");
    EXPECT_EQ(frames[static_cast<std::size_t>(Place(Box::Third))].name, "third");
}

TEST(DescriptionPartsDeathTest, AnIdGivenTwiceOrLeftOutStopsTheProgram)
{
    EXPECT_DEATH(Groups<Box>({{Box::First, {"a"}}, {Box::First, {"b"}}}), "");
    // Second left out: Third has no place in a list of two.
    EXPECT_DEATH(Groups<Box>({{Box::First, {"a"}}, {Box::Third, {"c"}}}), "");
}

}  // namespace
}  // namespace trwk
