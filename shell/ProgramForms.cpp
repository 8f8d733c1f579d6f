// Creation of the program's forms in their order.
#include "shell/ProgramForms.h"

#include "platform/ErrorBox.h"

ProgramForms CreateProgramForms(const QString& programDir, const std::function<void()>& afterMainForm)
{
    return CreateProgramForms(ProgramLocations::BesideProgram(programDir), afterMainForm);
}

namespace {

// The dialogs the first frame does not show, built in the session's language
// (the built-in definitions with the module's in use over them).
void CreateDialogs(TZVRKFm& main, GameSession& session)
{
    auto* options = new TMoznostiFm(&main);
    RunGuarded([&] { session.FollowLanguage(*options); });
    options->SetTarget(&session);
    main.SetOptionsDialog(options);
    auto* bestTimes = new TNejlepsiCasyFm(&main);
    RunGuarded([&] { session.FollowLanguage(*bestTimes); });
    bestTimes->SetSession(&session);
    main.SetBestTimesDialog(bestTimes);
}

} // namespace

ProgramForms CreateProgramForms(const ProgramLocations& locations, const std::function<void()>& afterMainForm)
{
    ProgramForms forms;
    forms.Main = std::make_unique<TZVRKFm>();
    forms.Session = std::make_unique<GameSession>(locations, forms.Main->Port());
    forms.Main->Attach(*forms.Session);
    if (afterMainForm)
        afterMainForm();
    forms.Main->SetDialogBuilder(
        [main = forms.Main.get(), session = forms.Session.get()] { CreateDialogs(*main, *session); });
    return forms;
}

TMoznostiFm* ProgramForms::Options() const
{
    return Main ? qobject_cast<TMoznostiFm*>(Main->OptionsDialog()) : nullptr;
}

TNejlepsiCasyFm* ProgramForms::BestTimes() const
{
    return Main ? Main->BestTimesDialog() : nullptr;
}
