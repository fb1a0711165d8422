#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "office/OfficeFixture.h"
#include "support/ThemeChecks.h"

namespace {

using OfficeThemeTest = OfficeTest;

// The main screen and every panel of the office (hidden ones included) colour their texts from the theme, so
// a change of the theme's ink reaches every office screen.
TEST_F(OfficeThemeTest, EveryOfficeTextTakesItsColourFromTheTheme) {
    StartGame();
    EXPECT_THAT(ThemeChecks::TextsOffTheme(Find("OfficeInterface")), testing::IsEmpty());
}

} // namespace
