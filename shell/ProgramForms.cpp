// Creation of the program's forms in their order.
#include "shell/ProgramForms.h"

#include "platform/ErrorBox.h"

ProgramForms CreateProgramForms(const QString& programDir, const std::function<void()>& afterMainForm)
{
    return CreateProgramForms(ProgramLocations::BesideProgram(programDir), afterMainForm);
}

ProgramForms CreateProgramForms(const ProgramLocations& locations, const std::function<void()>& afterMainForm)
{
    ProgramForms forms;
    forms.Main = std::make_unique<TZVRKFm>();
    forms.Session = std::make_unique<GameSession>(locations, forms.Main->Port());
    forms.Main->Attach(*forms.Session);
    if (afterMainForm)
        afterMainForm();
    forms.Options = new TMoznostiFm(forms.Main.get());
    RunGuarded([&] { forms.Session->Language().AddForm(*forms.Options); });
    forms.Options->SetTarget(forms.Session.get());
    forms.Main->SetOptionsDialog(forms.Options);
    forms.BestTimes = new TNejlepsiCasyFm(forms.Main.get());
    RunGuarded([&] { forms.Session->Language().AddForm(*forms.BestTimes); });
    forms.BestTimes->SetSession(forms.Session.get());
    forms.Main->SetBestTimesDialog(forms.BestTimes);
    return forms;
}
