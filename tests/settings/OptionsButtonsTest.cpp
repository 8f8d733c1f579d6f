// The options dialog's buttons show their whole caption in every language
// module, never shrinking below the size the layout gives them.
#include "platform/FormDefinitionReader.h"
#include "platform/ResourceSource.h"
#include "settings/widgets/Moznosti.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct ModuleCase {
    const char* name;
    const char* file; // in the source tree; empty for the built-in module
};

class OptionsButtonsTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(OptionsButtonsTest, EachButtonIsAsWideAsItsCaptionAndNoSmallerThanTheLayout)
{
    ResourceSource source;
    TMoznostiFm dialog;
    ReadFormDefinition(dialog, source.FormSection(QStringLiteral("TMoznostiFm")), source.Name());
    if (*GetParam().file != '\0') {
        ASSERT_TRUE(source.UseModule(QStringLiteral(MIRVALA_SOURCE_DIR "/") + QLatin1String(GetParam().file)));
    }
    ReadFormDefinition(dialog, source.FormSection(QStringLiteral("TMoznostiFm")), source.Name());
    dialog.show();
    for (QPushButton* button : {dialog.OKBtn, dialog.StornoBtn}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->width(), 75);
        EXPECT_GE(button->height(), 25);
        EXPECT_LE(button->geometry().right(), dialog.width()) << "inside the dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, OptionsButtonsTest,
    ::testing::Values(
        ModuleCase{"Czech", ""}, ModuleCase{"English", "lang/mirvala.ENU"}, ModuleCase{"German", "lang/mirvala.DEU"}),
    [](const ::testing::TestParamInfo<ModuleCase>& param) { return std::string(param.param.name); });

} // namespace
