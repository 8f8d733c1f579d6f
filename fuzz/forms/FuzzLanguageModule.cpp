// Fuzz entry for language modules: any bytes in a module file are chosen as
// a source's module, its texts asked for, and its form definitions applied
// to the main window's and the options dialog's components. The outcome may
// be a refusal (PlatformError), never a crash, a hang or an unbounded value.
#include "forms/FuzzForm.h"
#include "game/GameLimits.h"
#include "platform/FormDefinitionReader.h"
#include "platform/PlatformError.h"
#include "platform/ResourceSource.h"
#include "settings/widgets/Moznosti.h"
#include "shell/widgets/FormBounds.h"
#include "support/FuzzFile.h"

#include <QApplication>
#include <QSlider>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Identifiers the program asks for (messages, status line, about box), and
// a few beside them.
constexpr int TextIds[] = {65391, 65389, 65363, 65361, 65362, 65339, 65340, 65341, 65342, 65343, 65312, 65313, 65314,
    65344, 65345, 65346, 65347, 65348, 65349, 65350, 65351, 65352, 65353, 65354, 0, -1};

void Apply(const ResourceSource& source, QObject& form, const QString& formClass)
{
    if (!source.HasFormSection(formClass))
        return;
    try {
        ReadFormDefinition(form, source.FormSection(formClass), source.Name(), FormBounds());
    } catch (const PlatformError&) {
        // A refused definition stops where it failed, as in the program.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends with exit(), and an application object
    // destroyed among the static objects outlives Qt's own globals and crashes.
    new QApplication(*argc, *argv);
    // The first widgets of a process load the fonts and the style (half a
    // second here, many more at a low priority on a busy machine); done once
    // before the clock of the first input starts, so a timeout measures an
    // input's own work.
    FuzzMainForm mainForm;
    TMoznostiFm options;
    mainForm.show();
    options.show();
    QApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = FuzzScratchFolder() + QStringLiteral("/mirvala.FUZ");
    WriteFuzzFile(path, bytes);

    ResourceSource source;
    try {
        if (!source.UseModule(path))
            std::abort(); // a regular file just written must open
    } catch (const PlatformError&) {
        return 0; // over the size bound: refused unread
    }
    for (const int id : TextIds)
        if (source.Text(id).size() > ResourceSource::MaxTextLength)
            std::abort();

    FuzzMainForm mainForm;
    Apply(source, mainForm, QStringLiteral("TZVRKFm"));

    TMoznostiFm options;
    Apply(source, options, QStringLiteral("TMoznostiFm"));
    // Whatever the definition says, the speed slider stays within the beats
    // the game can play.
    if (options.RychlostTB->minimum() < SlowestSpeedPosition || options.RychlostTB->maximum() > FastestSpeedPosition)
        std::abort();
    QApplication::processEvents();
    return 0;
}
