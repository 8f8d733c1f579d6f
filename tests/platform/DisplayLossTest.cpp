// The end after a lost display: which of Qt's log lines count as the loss,
// and that the guard then runs its task on the main thread and ends the
// process with status 0, also when the task fails or the loss is seen on
// another thread, and leaves every other line alone.
#include "platform/DisplayLoss.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <stdexcept>

namespace {

TEST(DisplayLoss, TheLinesThatMeanTheDisplayIsGone)
{
    const struct {
        QtMsgType type;
        const char* line;
        bool loss;
    } cases[] = {
        {QtWarningMsg, "The X11 connection broke (error 1). Did the X11 server die?", true},
        {QtWarningMsg, "The X11 connection broke: I/O error (code 1)", true},
        {QtWarningMsg, "The Wayland connection broke. Did the Wayland compositor die?", true},
        {QtWarningMsg, "The Wayland connection experienced a fatal error: Broken pipe", true},
        {QtCriticalMsg, "The Wayland connection broke. Did the Wayland compositor die?", true},
        {QtFatalMsg, "The Wayland connection broke. Did the Wayland compositor die?", true},
        // Only at the start of the line, and never an ordinary note.
        {QtWarningMsg, "mirvala: The X11 connection broke", false},
        {QtInfoMsg, "The X11 connection broke (error 1). Did the X11 server die?", false},
        {QtDebugMsg, "The Wayland connection broke. Did the Wayland compositor die?", false},
        {QtWarningMsg, "QXcbConnection: XCB error: 3 (BadWindow)", false},
        {QtWarningMsg, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsDisplayLossMessage(c.type, QString::fromLatin1(c.line)), c.loss);
    }
}

// What the death tests' child leaves behind for the parent to see.
void Touch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("written") != 7)
        std::abort();
}

class DisplayLossGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The child re-runs this test alone rather than forking a process
        // that already has Qt's threads; it finds the parent's marker path
        // in its environment.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (!qEnvironmentVariableIsSet(kMarkerVariable)) {
            ASSERT_TRUE(folder_.isValid());
            qputenv(kMarkerVariable, QFile::encodeName(folder_.path() + QStringLiteral("/written")));
            ownsMarker_ = true;
        }
    }
    void TearDown() override
    {
        if (ownsMarker_)
            qunsetenv(kMarkerVariable);
    }
    static QString Marker() { return qEnvironmentVariable(kMarkerVariable); }

    static constexpr const char* kMarkerVariable = "MIRVALA_DISPLAY_LOSS_MARKER";
    QTemporaryDir folder_;
    bool ownsMarker_ = false;
};

TEST_F(DisplayLossGuardTest, TheLossRunsTheTaskAndEndsWithStatusZero)
{
    const QString marker = Marker();
    EXPECT_EXIT(
        {
            DisplayLossGuard guard([marker] { Touch(marker); });
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            // Qt's plugin would end here with status 1.
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "The X11 connection broke");
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(DisplayLossGuardTest, AFailingTaskIsLoggedAndTheEndIsTheSame)
{
    EXPECT_EXIT(
        {
            DisplayLossGuard guard([] { throw std::runtime_error("Unable to write to /x/ZVRK.ini"); });
            qWarning("The Wayland connection broke. Did the Wayland compositor die?");
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "mirvala: Unable to write to /x/ZVRK.ini");
}

TEST_F(DisplayLossGuardTest, ALossSeenOnAnotherThreadRunsTheTaskOnTheMainThread)
{
    // As Qt's Wayland event thread does: the warning, then the end with
    // status 1 once the handler returns. The task must run on the main
    // thread, from its event loop, and end the program first.
    const QString marker = Marker();
    EXPECT_EXIT(
        {
            DisplayLossGuard guard([marker] {
                if (QThread::currentThread() == QCoreApplication::instance()->thread())
                    Touch(marker);
            });
            QThread* eventThread = QThread::create([] {
                qWarning("The Wayland connection broke. Did the Wayland compositor die?");
                std::_Exit(1);
            });
            eventThread->start();
            QCoreApplication::exec();
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(0), "The Wayland connection broke");
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(DisplayLossGuardTest, OtherLinesLeaveTheProgramRunning)
{
    int runs = 0;
    {
        DisplayLossGuard guard([&runs] { ++runs; });
        qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
        qInfo("The X11 connection broke (error 1). Did the X11 server die?");
    }
    // After the guard, the line is an ordinary warning again.
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(runs, 0);
}

} // namespace
