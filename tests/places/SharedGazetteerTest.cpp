// The window's start-up holds the reading of the place list until its first frame is painted.
#include "core/places/SharedGazetteer.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

TEST(SharedGazetteer, AHeldReadingWaitsForItsReleaseAndThenAnswersEveryone) {
    // The place list is read once per process, and other tests of this program read it: the
    // test runs again in a fresh process of its own.
    if (!qEnvironmentVariableIsSet("CORVEXA_FRESH_PROCESS")) {
        QProcess fresh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CORVEXA_FRESH_PROCESS", "1");
        fresh.setProcessEnvironment(environment);
        fresh.setProcessChannelMode(QProcess::MergedChannels);
        fresh.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SharedGazetteer."
                     "AHeldReadingWaitsForItsReleaseAndThenAnswersEveryone"});
        ASSERT_TRUE(fresh.waitForFinished(60000));
        EXPECT_EQ(fresh.exitCode(), 0) << fresh.readAll().toStdString();
        return;
    }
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
