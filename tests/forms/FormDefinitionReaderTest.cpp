// The generic form-definition reader: properties by name on existing
// components, the form's own properties, collections rebuilt, errors.
#include "platform/FormDefinitionReader.h"
#include "StatusPanels.h"
#include "platform/PlatformError.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

struct SmallForm {
    // Declared first and so destroyed last of the members; the menu, the action and the bar are
    // its descendants and go with it.
    QMainWindow window;
    QMenu* game = nullptr;
    QAction* newGame = nullptr;
    PanelStatusBar* status = nullptr;

    SmallForm()
    {
        window.setObjectName("TestFm");
        game = window.menuBar()->addMenu(QString());
        // The object names are what the reader looks up: the part of a key before the dot must
        // equal one of them. The captions start out empty, so a text found later came from a
        // definition or from the test itself.
        game->setObjectName("HraM");
        newGame = new QAction(&window);
        newGame->setObjectName("NovaHraMn");
        game->addAction(newGame);
        status = new PanelStatusBar(&window);
        status->setObjectName("StatusBar");
        window.setStatusBar(status);
    }
};

// Gives the message of the refusal, or an empty string if every pair was applied.
QString ErrorOf(QObject& form, const FormDefinition& definition)
{
    try {
        ReadFormDefinition(form, definition, "mirvala.ENU");
    } catch (const PlatformError& error) {
        return error.Message();
    }
    return QString();
}

TEST(FormDefinitionReader, SetsCaptionsShortcutsVisibilityAndTheFormsOwnProperties)
{
    SmallForm form;
    // A key without a dot, such as "windowTitle", sets a property of the form itself. The values
    // are all text and are converted to the property's type: "F2" to a key sequence, "false" to a
    // bool.
    ReadFormDefinition(form.window,
        {
            {"windowTitle", "ZVRKFm"},
            {"HraM.title", "&Hra"},
            {"NovaHraMn.text", "&Nová hra"},
            {"NovaHraMn.shortcut", "F2"},
            {"NovaHraMn.visible", "false"},
        },
        "mirvala.ENU");
    EXPECT_EQ(form.window.windowTitle(), "ZVRKFm");
    EXPECT_EQ(form.game->title(), "&Hra");
    EXPECT_EQ(form.newGame->text(), QString::fromUtf8("&Nová hra"));
    EXPECT_EQ(form.newGame->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_FALSE(form.newGame->isVisible());
}

TEST(FormDefinitionReader, PropertiesTheDefinitionDoesNotStoreKeepTheirValues)
{
    SmallForm form;
    form.newGame->setText("kept");
    ReadFormDefinition(form.window, {{"HraM.title", "&Game"}}, "mirvala.ENU");
    EXPECT_EQ(form.newGame->text(), "kept");
}

// A module cut short may end right after an "=": an empty text never blanks a
// caption, while an empty shortcut still removes one.
TEST(FormDefinitionReader, AnEmptyTextKeepsTheCaptionItHas)
{
    SmallForm form;
    form.window.setWindowTitle("kept title");
    form.game->setTitle("&Hra");
    form.newGame->setText("&Nová hra");
    form.newGame->setShortcut(QKeySequence(Qt::Key_F2));
    // Spaces alone count as an empty text too, so "   " leaves the menu title. The shortcut shows
    // that the exception is for texts and not for every empty value.
    ReadFormDefinition(form.window,
        {{"windowTitle", ""}, {"HraM.title", "   "}, {"NovaHraMn.text", ""}, {"NovaHraMn.shortcut", ""}},
        "mirvala.ENU");
    EXPECT_EQ(form.window.windowTitle(), "kept title");
    EXPECT_EQ(form.game->title(), "&Hra");
    EXPECT_EQ(form.newGame->text(), QString::fromUtf8("&Nová hra"));
    EXPECT_TRUE(form.newGame->shortcut().isEmpty());
}

TEST(FormDefinitionReader, AStoredCollectionIsEmptiedAndRebuilt)
{
    SmallForm form;
    ReadFormDefinition(form.window, {{"StatusBar.panels", "50,60,100"}}, "mirvala.ENU");
    form.status->SetPanelText(1, "3/25");
    // Reading the same list again must still rebuild the panels, as happens when a definition is
    // re-read. Three labels, not six, show that the old ones are gone at once, and the empty panel
    // 1 shows that "3/25" went with them: whoever re-reads a definition has to set the panel texts
    // again.
    ReadFormDefinition(form.window, {{"StatusBar.panels", "50,60,100"}}, "mirvala.ENU");
    ASSERT_EQ(form.status->findChildren<QLabel*>().size(), 3);
    EXPECT_EQ(PanelShown(*form.status, 1), "");
    EXPECT_EQ(form.status->Panels(), "50,60,100");
}

TEST(FormDefinitionReader, ReportsWhatDoesNotFitTheForm)
{
    struct Case {
        const char* name;
        FormDefinition definition;
        QString error;
    };
    // The three steps at which a pair can fail: finding the component, finding its property,
    // converting the value. The first message names the component, the second only the property,
    // the third neither.
    const Case cases[] = {
        {"unknown component", {{"ZmizelyMn.text", "x"}}, "Ancestor for 'ZmizelyMn' not found"},
        {"unknown property", {{"NovaHraMn.barva", "x"}}, "Property barva does not exist"},
        {"value of the wrong kind", {{"NovaHraMn.visible", "maybe"}}, "Invalid property value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallForm form;
        EXPECT_EQ(ErrorOf(form.window, c.definition), c.error);
    }
}

TEST(FormDefinitionReader, StopsAtTheFirstErrorWithEarlierPairsApplied)
{
    SmallForm form;
    // The pairs are applied in the order given and nothing is rolled back. The first title stays
    // set, the unknown component stops the read, and the third pair is not reached, so the action
    // keeps the empty text it was created with. A caller that catches the error is left with a
    // partly updated form.
    const QString error = ErrorOf(form.window,
        {
            {"HraM.title", "&Hra"},
            {"ZmizelyMn.text", "x"},
            {"NovaHraMn.text", "never"},
        });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(form.game->title(), "&Hra");
    EXPECT_EQ(form.newGame->text(), "");
}

} // namespace
