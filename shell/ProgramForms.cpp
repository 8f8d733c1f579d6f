#include "ProgramForms.h"

#include "ReInit.h"
#include "platform/ErrorBox.h"

ProgramForms CreateProgramForms(const QString& programDir, const std::function<void()>& afterMainForm)
{
    ProgramForms forms;
    forms.Main = std::make_unique<TZVRKFm>(programDir);
    if (afterMainForm)
        afterMainForm();
    forms.Options = std::make_unique<TMoznostiFm>(forms.Main.get());
    RegisterForm(forms.Options.get());
    RunGuarded([&] { RereadForm(*forms.Options); });
    forms.Options->SetTarget(&forms.Main->Options());
    forms.Main->SetOptionsDialog(forms.Options.get());
    return forms;
}
