// The application object and the error box: an error that leaves an event
// handler is shown once, captioned "Mirvala", and the program goes on.
#include "ModalBoxDriver.h"
#include "platform/PlatformError.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/MirvalaApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Throws from its event handler when told to, like a failing menu command.
class ThrowingObject : public QObject {
public:
    // One value for each sort of error the application tells apart. `Other` throws an int, which
    // has no message to show, and `Nothing` lets the event pass normally.
    enum class Throw { Platform, Standard, Other, Nothing };
    Throw kind = Throw::Nothing;
    // Counted before the throw, so deliveries that fail are included.
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        // Only the posted test events count or throw; Qt's own events keep their usual handling.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        switch (kind) {
        case Throw::Platform:
            throw PlatformError("Unable to write to /tmp/ZVRK.ini");
        case Throw::Standard:
            throw std::runtime_error("Špatná data");
        case Throw::Other:
            throw 42;
        case Throw::Nothing:
            break;
        }
        return true;
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Collects messages instead of opening a modal box, which would wait for an answer. The
        // function refers to this fixture, so TearDown must take it back before the fixture is
        // gone.
        SetErrorBoxPresenter([this](const QString& message) { shown_ << message; });
    }
    void TearDown() override { SetErrorBoxPresenter({}); }

    QStringList shown_;
};

TEST_F(ApplicationTest, TheApplicationIsOurs)
{
    // Holds only when main creates a MirvalaApplication; with a plain QApplication the cast gives
    // null.
    EXPECT_NE(qobject_cast<MirvalaApplication*>(QCoreApplication::instance()), nullptr);
}

TEST_F(ApplicationTest, ErrorsLeavingAnEventHandlerAreShownAndTheLoopGoesOn)
{
    const struct {
        const char* name;
        ThrowingObject::Throw kind;
        QString message;
    } cases[] = {
        {"platform error", ThrowingObject::Throw::Platform, "Unable to write to /tmp/ZVRK.ini"},
        {"standard exception", ThrowingObject::Throw::Standard, QString::fromUtf8("Špatná data")},
        {"anything else", ThrowingObject::Throw::Other, "Unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        ThrowingObject target;
        target.kind = c.kind;
        // Posted, so it is delivered by the running event loop.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        // The second event fails just like the first. Its delivery shows that the error didn't
        // stop the queue, and it is why each message is expected twice.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        EXPECT_EQ(target.handled, 2) << "the next event is still delivered";
        EXPECT_EQ(shown_, QStringList({c.message, c.message}));
    }
}

TEST_F(ApplicationTest, ErrorFromATimerInsideExecIsShownAndExecContinues)
{
    bool fired = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        fired = true;
        throw PlatformError("Ancestor for 'XMn' not found");
    });
    // Ends the loop after the failing timer has run. The value 7 can come only from here, so
    // getting it back proves that exec() outlived the error.
    QTimer::singleShot(50, QCoreApplication::instance(), [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    EXPECT_TRUE(fired);
    EXPECT_EQ(shown_, QStringList({"Ancestor for 'XMn' not found"}));
}

TEST_F(ApplicationTest, EventsWithoutErrorsShowNothing)
{
    ThrowingObject target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(target.handled, 1);
    EXPECT_TRUE(shown_.isEmpty());
}

TEST(RunGuarded, SkipsTheRestAndShowsTheError)
{
    QStringList shown;
    SetErrorBoxPresenter([&](const QString& message) { shown << message; });
    bool rest = false;
    // EXPECT, not ASSERT, matters in this test: it has no fixture, and leaving early would skip
    // the reset below while the presenter still refers to the local list.
    EXPECT_FALSE(RunGuarded([&] {
        throw PlatformError("Unable to write to /x/ZVRK.ini");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    // The same call without an error returns true and runs to its end.
    EXPECT_TRUE(RunGuarded([&] { rest = true; }));
    EXPECT_TRUE(rest);
    SetErrorBoxPresenter({});
    EXPECT_EQ(shown, QStringList({"Unable to write to /x/ZVRK.ini"}));
}

TEST(ErrorBox, RealBoxIsCaptionedMirvala)
{
    SeenBox seen;
    // Arranged before the box is shown, because ShowErrorBox returns only once the modal box has
    // been answered.
    AnswerNextBox(seen, Click("OK"));
    ShowErrorBox("Unable to write to /tmp/ZVRK.ini");
    // The title, text and icon mean something only if a box was seen.
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Mirvala");
    EXPECT_EQ(seen.text, "Unable to write to /tmp/ZVRK.ini");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

} // namespace
