// A status panel shows its text as written: a language module's "<b>Hit</b>
// rate" keeps its angle brackets and is not set in bold.
#include "shell/widgets/PanelStatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(PanelPlainText, MarkupInAPanelTextIsShownAsWritten)
{
    PanelStatusBar bar;
    bar.SetPanels(QStringLiteral("50,60,100"));
    const QString text = QStringLiteral("<b>Hit</b> rate <i>of</i> <u>every</u> press &amp; so on: 100 %");
    bar.SetPanelText(2, text);
    const QList<QLabel*> panels = bar.findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 3);
    const QLabel& panel = *panels[2];
    EXPECT_EQ(panel.text(), text);
    // As markup the label would need only the room of the words without
    // their tags; as plain text it needs room for every character.
    const int plainWidth = QFontMetrics(panel.font()).horizontalAdvance(text);
    QTextDocument markup;
    markup.setDefaultFont(panel.font());
    markup.setHtml(text);
    ASSERT_LT(markup.idealWidth(), plainWidth - 40) << "the case tells the two readings apart";
    EXPECT_GE(panel.sizeHint().width(), plainWidth);
}

} // namespace
