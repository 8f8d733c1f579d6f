// What comes after the main window's first frame: the sound output opens
// once the board is painted; the dialogs wait for the first event that needs
// one, which builds them first, so they behave as if built at start.
#include "ShellFixture.h"

#include "settings/widgets/Moznosti.h"
#include "shell/widgets/BoardImage.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The messages the program logs, collected while it exists.
class LogCollector {
public:
    LogCollector()
    {
        lines_.clear();
        previous_ = qInstallMessageHandler(&LogCollector::Handle);
    }
    ~LogCollector() { qInstallMessageHandler(previous_); }
    static bool Contains(const QString& part) { return lines_.join('\n').contains(part); }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines_ << message; }

    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

// Calls `atPaint` at the first paint event of a widget, before the widget
// (or anything queued during that paint) has done any more.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget& widget, std::function<void()> atPaint)
        : atPaint_(std::move(atPaint))
    {
        widget.installEventFilter(this);
    }
    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            atPaint_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> atPaint_;
    bool painted_ = false;
};

class FirstFrameTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        AddPicture("board.jpg", 200, 150);
        WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\n");
    }

    // Whether the dialogs exist, asked without building them.
    bool DialogsBuilt() const
    {
        return forms_.Main->findChild<TMoznostiFm*>() != nullptr
            && forms_.Main->findChild<TNejlepsiCasyFm*>() != nullptr;
    }
};

// The test folder has no sound module, so opening the output logs why the
// game is silent: that line marks the opening.
const QString SoundOpened = QStringLiteral("no sound");

TEST_F(FirstFrameTest, SoundComesAfterTheFirstPaintedFrameAndTheDialogsAtTheirFirstNeed)
{
    const LogCollector log;
    TZVRKFm& form = CreateWindow();
    // Start-up and anything it queued, without the window being shown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(LogCollector::Contains(SoundOpened));
    EXPECT_FALSE(DialogsBuilt());

    bool soundAtPaint = true;
    const FirstPaintProbe probe(*form.Image, [&] { soundAtPaint = LogCollector::Contains(SoundOpened); });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY_WITH_TIMEOUT(probe.Painted(), 5000);
    EXPECT_FALSE(soundAtPaint);

    // Then the sound, with no event asking for it; the dialogs not even
    // after the work queued behind the frame and some more time.
    QTRY_VERIFY_WITH_TIMEOUT(LogCollector::Contains(SoundOpened), 5000);
    QTest::qWait(300);
    EXPECT_FALSE(DialogsBuilt());

    // The options command builds both dialogs and shows its own, in the
    // session's language; the best-times window stays hidden.
    QString shownTitle;
    bool bestTimesShown = true;
    WhileOpen<TMoznostiFm>(*form.MoznostiMn, [&](TMoznostiFm& dialog) {
        shownTitle = dialog.windowTitle();
        bestTimesShown = forms_.Main->findChild<TNejlepsiCasyFm*>()->isVisible();
    });
    EXPECT_TRUE(DialogsBuilt());
    EXPECT_EQ(shownTitle, QString::fromUtf8("Nastavení hry Mirvala"));
    EXPECT_FALSE(bestTimesShown);
    EXPECT_FALSE(forms_.Main->findChild<TMoznostiFm*>()->isVisible());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join("\n").toStdString();
}

// A switch before the first frame: the dialogs exist by then and follow it;
// a module without their definitions leaves them their built-in captions, as
// a switch does for every form it lacks.
TEST_F(FirstFrameTest, ALanguageSwitchBeforeTheFirstFrameBuildsTheDialogsFirst)
{
    AddFile(QLatin1String(ProgramFileName) + QStringLiteral(".ENU"), "[Strings]\n65343=paused\n65314=ZVRKENU.hlp\n");
    TZVRKFm& form = CreateWindow();
    ASSERT_FALSE(DialogsBuilt());

    form.AnglickyMn->trigger();
    ASSERT_TRUE(form.AnglickyMn->isChecked());
    ASSERT_TRUE(DialogsBuilt());
    const TMoznostiFm& options = *form.findChild<TMoznostiFm*>();
    EXPECT_EQ(options.windowTitle(), QString::fromUtf8("Nastavení hry Mirvala"));
    EXPECT_EQ(options.StornoBtn->text(), "Storno");
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join("\n").toStdString();
}

} // namespace
