/*
 * Tests parsing XML text, finding elements by a plain slash-separated path, and reporting bad
 * input. A lookup starts at the document, goes down one child name per step and gives a node that
 * tests false when nothing matched; attributes are then read from that node.
 */
#include "platform/storage/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<upgrade>
  <!-- a comment is not an element -->
  <office>
    <level1 cost="0" req_lvl="1" missions_quantity="5" />
    <level2 cost="4000" req_lvl="2" missions_quantity="6" />
  </office>
  <tofu><level1 prod_volume="1" /></tofu>
</upgrade>)";

TEST(XmlDocumentTest, PathsWalkChildElementsByName) {
    XmlDocument doc = XmlDocument::Parse(kTable, "upgrades.xml");
    EXPECT_EQ(doc.SelectSingleNode("/upgrade/office/level2").Attribute("cost"), "4000");
    EXPECT_EQ(doc.SelectSingleNode("/upgrade/tofu/level1").Attribute("prod_volume"), "1");
    // A missing attribute gives `nullopt`, which keeps it apart from one that is present but
    // empty.
    EXPECT_EQ(doc.SelectSingleNode("/upgrade/office/level2").Attribute("capacity"), std::nullopt);
    EXPECT_EQ(doc.Root().Name(), "upgrade");
    // Just the two level elements count; the whitespace between them in the table does not.
    EXPECT_EQ(doc.SelectSingleNode("/upgrade/office").Children().size(), 2u);
}

TEST(XmlDocumentTest, MissingStepsAndQueryTextFindNothing) {
    XmlDocument doc = XmlDocument::Parse(kTable, "upgrades.xml");
    // Paths must be absolute and match whole names. Relative, empty and doubled or trailing slash
    // forms find nothing, and wildcards, indexes and attribute steps are not treated as queries.
    for (const char* path : {"/upgrade/office/level7", "/language/office", "upgrade/office", "", "/",
                             "/upgrade//level1", "/upgrade/office/level1/", "/upgrade/*", "//level1",
                             "/upgrade/office[1]/level1", "/upgrade/office/level1/@cost"}) {
        EXPECT_FALSE(doc.SelectSingleNode(path)) << path;
    }
    // A default-constructed document has no root, and a lookup in it must still return an empty
    // result.
    EXPECT_FALSE(XmlDocument().SelectSingleNode("/upgrade"));
}

TEST(XmlDocumentTest, BadTextFailsWithItsSourceAndPlace) {
    try {
        // The closing tag skips `office`, so the text is malformed. The second argument is a label
        // for the message, not a file to read.
        XmlDocument::Parse("<upgrade><office></upgrade>", "upgrades.xml");
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("upgrades.xml"), std::string::npos) << error.what();
    }
    EXPECT_THROW(XmlDocument::Load("/nonexistent/upgrades.xml"), std::runtime_error);
}

} // namespace
