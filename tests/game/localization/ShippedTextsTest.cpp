// The shipped text table: every key the panels and the track name reads in both languages.

#include "engine/text/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

TEST(ShippedTexts, EveryKeyHasItsEnglishAndFrenchTextOnce) {
    std::ifstream in(ASSETS_DIR "/resources/LangTexts.xml");
    std::stringstream text;
    text << in.rdbuf();
    const engine::XmlDocument document = engine::XmlDocument::Parse(text.str());
    ASSERT_TRUE(document.IsValid()) << document.Error().ToString();
    // The game reads the node after the declaration as the root, and its first child as the list.
    const engine::XmlNode entries = document.Child(1).Child(0);
    std::set<std::string> seen;
    size_t keys = 0;
    for (const engine::XmlNode entry : entries.Children()) {
        if (!entry.IsElement()) continue;
        ASSERT_EQ(entry.Name(), "TextKey");
        const std::string name(entry.Attribute("name").value_or(""));
        ASSERT_FALSE(name.empty()) << "LangTexts: a TextKey without a name";
        EXPECT_TRUE(seen.insert(name).second) << "LangTexts: " << name << " twice";
        std::set<std::string> languages;
        for (const engine::XmlNode child : entry.Children()) {
            if (!child.IsElement()) continue;
            EXPECT_FALSE(child.InnerText().empty()) << "LangTexts: " << name << " has an empty " << child.Name();
            languages.insert(std::string(child.Name()));
        }
        EXPECT_TRUE(languages.contains("EN")) << "LangTexts: " << name << " has no EN";
        EXPECT_TRUE(languages.contains("FR")) << "LangTexts: " << name << " has no FR";
        ++keys;
    }
    EXPECT_GT(keys, 40u);
}
