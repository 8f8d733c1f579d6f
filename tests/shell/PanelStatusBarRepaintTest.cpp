// What a new panel text repaints: the panel alone while nothing has to move,
// the bar again once a panel grows.
#include "StatusPanels.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Collects the areas painted in each watched widget, in the bar's coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& watchedBar)
        : bar_(watchedBar)
    {
        watchedBar.installEventFilter(this);
        for (QLabel* panel : watchedBar.findChildren<QLabel*>())
            panel->installEventFilter(this);
    }
    QRegion bar;
    QRegion panels;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRegion area = static_cast<QPaintEvent*>(event)->region();
            if (watched == &bar_)
                bar += area;
            else
                panels += area.translated(static_cast<QWidget*>(watched)->pos());
        }
        return false;
    }

private:
    QWidget& bar_;
};

// Runs every posted layout request and repaint.
void Settle()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Counts the layout requests that reach a widget.
class LayoutRequestCounter : public QObject {
public:
    explicit LayoutRequestCounter(QWidget& watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

// Once laid out, a panel keeps its size: a text that fits asks nobody for a
// new layout; a wider one grows the panel once, to fit it whole.
TEST(PanelStatusBarSize, ATextThatFitsAsksForNoLayout)
{
    PanelStatusBar bar;
    bar.SetPanels(QStringLiteral("50,60,100"));
    bar.resize(640, 19);
    bar.SetPanelText(1, QStringLiteral("0/25"));
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    Settle();
    auto* count = bar.findChildren<QLabel*>().at(1);
    const QSize laid = count->size();

    LayoutRequestCounter requests(bar);
    for (const char* text : {"1/25", "2/25", "9/25"}) {
        bar.SetPanelText(1, QString::fromLatin1(text));
        Settle();
    }
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(count->size(), laid);

    const QString wide = QStringLiteral("a text far wider than the sixty pixels of the panel");
    bar.SetPanelText(1, wide);
    Settle();
    EXPECT_GE(requests.count, 1);
    EXPECT_GE(count->width(), count->sizeHint().width()) << "the wider text is cut";
    EXPECT_EQ(count->height(), laid.height());
    const int grown = requests.count;
    bar.SetPanelText(1, QStringLiteral("3/25"));
    Settle();
    EXPECT_EQ(requests.count, grown) << "a narrower text after the growth moved the panels again";
}

struct TextCase {
    const char* name;
    QString before;
    QString after;
    // Whether the panel is wider afterwards, so the bar's frames must move.
    bool grows;
};

class PanelStatusBarRepaint : public ::testing::TestWithParam<TextCase> {};

TEST_P(PanelStatusBarRepaint, RepaintsOnlyWhatChanged)
{
    const TextCase& c = GetParam();
    PanelStatusBar bar;
    bar.SetPanels(QStringLiteral("50,60,100"));
    bar.resize(640, 19);
    bar.SetPanelText(0, c.before);
    bar.SetPanelText(1, QStringLiteral("0/144"));
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    Settle();
    auto* clock = bar.findChildren<QLabel*>().at(0);
    const QRect clockBefore = clock->geometry();

    PaintRecorder recorder(bar);
    bar.SetPanelText(0, c.after);
    Settle();

    EXPECT_EQ(PanelShown(bar, 0), c.after);
    if (c.grows) {
        EXPECT_GT(clock->width(), clockBefore.width());
        // The frames beside the grown panel are drawn again.
        EXPECT_FALSE(recorder.bar.subtracted(QRegion(clock->geometry())).isEmpty());
    } else if (c.before == c.after) {
        EXPECT_TRUE(recorder.bar.isEmpty()) << "the bar repainted for an unchanged text";
        EXPECT_TRUE(recorder.panels.isEmpty()) << "a panel repainted for an unchanged text";
    } else {
        EXPECT_EQ(clock->geometry(), clockBefore);
        EXPECT_FALSE(recorder.panels.isEmpty()) << "the new text was never painted";
        // Only the clock panel's own area, which shows the bar through it.
        EXPECT_TRUE(recorder.bar.subtracted(QRegion(clockBefore)).isEmpty())
            << "the bar repainted outside the panel, bounding rect " << recorder.bar.boundingRect().width() << " x "
            << recorder.bar.boundingRect().height();
        EXPECT_TRUE(recorder.panels.subtracted(QRegion(clockBefore)).isEmpty());
    }
}

const TextCase textCases[] = {
    {"next_second", QStringLiteral("0:00:01"), QStringLiteral("0:00:02"), false},
    {"same_second", QStringLiteral("0:00:01"), QStringLiteral("0:00:01"), false},
    {"wider_than_panel", QStringLiteral("0:00:01"),
        QStringLiteral("a text far wider than the fifty pixels of the panel"), true},
};

INSTANTIATE_TEST_SUITE_P(Texts, PanelStatusBarRepaint, ::testing::ValuesIn(textCases),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

} // namespace
