/*
 * Checks that nested captures keep separate entries, a message going to the innermost one open,
 * and that a log line consists of frame, level and message.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureRecordsExactTextsAndNests) {
    LogCapture outer;
    Log::Info("{0}_{1}", "Stage", 3);
    {
        LogCapture inner;
        Log::Warning("Duplicated stage id: {0}", 7);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "Duplicated stage id: 7"));
        EXPECT_FALSE(inner.IsQuiet());
    }
    // The float prints as 0.1, not as its longer expansion 0.100000001.
    Log::Info("{}", 0.1f);
    EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"Stage_3", "0.1"}));
    EXPECT_TRUE(outer.IsQuiet());
}

TEST(Log, LineHasFrameLevelAndMessageOnly) {
    EXPECT_EQ(Log::Line({LogLevel::Error, "Couldn't Load LangTexts.Xml", 12}),
              "[12] Error: Couldn't Load LangTexts.Xml");
}
