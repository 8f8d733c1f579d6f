// Creation of the program's forms in their order.
#include "shell/widgets/ProgramForms.h"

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
    return forms;
}

TMoznostiFm* ProgramForms::Options() const
{
    return Main ? Main->OptionsDialog() : nullptr;
}

TNejlepsiCasyFm* ProgramForms::BestTimes() const
{
    return Main ? Main->BestTimesDialog() : nullptr;
}
