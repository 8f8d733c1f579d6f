// Opening the sound output that lives in a run-time module beside the
// program, and the one call that makes the game heard.
#pragma once

#include "media/SoundDevice.h"

#include <QString>

#include <memory>

class SoundPlayer;

// File name of the module in the program folder.
inline const char kSoundModuleFileName[] = "mirvala-sound.so";

// Loads the module `folder`/mirvala-sound.so and creates its output. Null
// when the module is missing or does not load, or when it finds no audio
// output; the reason goes to *why (when given). Never shows a box.
std::unique_ptr<SoundDevice> OpenSoundModule(const QString& folder, QString* why = nullptr);

// Reads the program's sound resources and opens the output module from
// `programFolder` for the player; to be called once the first frame is on
// screen. In sound mode 0 this waits until the mode becomes audible, so a
// silent game loads nothing. When the module cannot be opened it logs one
// line and the player stays silent.
void OpenSoundOutput(SoundPlayer& player, const QString& programFolder);
