// Creation of the program's forms in their order.
#include "shell/widgets/ProgramForms.h"

ProgramForms CreateProgramForms(const ProgramLocations& locations)
{
    ProgramForms forms;
    forms.Main = std::make_unique<TZVRKFm>();
    forms.Ticks = std::make_unique<SystemTickSource>();
    forms.Session = std::make_unique<GameSession>(locations, forms.Main->Port(), *forms.Ticks);
    forms.Main->Attach(*forms.Session);
    return forms;
}
