// The window's start-up holds the reading of the place list until its first frame is painted.
#include "core/places/SharedGazetteer.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(SharedGazetteer, AHeldReadingWaitsForItsReleaseAndThenAnswersEveryone) {
    SharedGazetteer::hold();
    QObject context;
    int answers = 0;
    SharedGazetteer::Handle answered;
    SharedGazetteer::whenReady(&context, [&](const SharedGazetteer::Handle& gazetteer) {
        ++answers;
        answered = gazetteer;
    });
    SharedGazetteer::start();
    QTest::qWait(400);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(SharedGazetteer::ifRead().has_value());

    SharedGazetteer::release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 20000));
    ASSERT_NE(answered, nullptr);
    EXPECT_GT(answered->size(), 100000u);
    EXPECT_EQ(SharedGazetteer::wait(), answered);
    // Once read, holding again changes nothing.
    SharedGazetteer::hold();
    EXPECT_EQ(SharedGazetteer::ifRead(), answered);
    SharedGazetteer::release();
}
