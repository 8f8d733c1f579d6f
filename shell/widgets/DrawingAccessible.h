// The statistics window's drawings (the reaction map and the history plot)
// are pictures to a screen reader, named by their accessible names and
// described by their figures, not empty fillers.
#pragma once

// Installs the accessibility factory that makes them so; once is enough,
// every drawing's constructor calls it.
void InstallDrawingAccessible();
