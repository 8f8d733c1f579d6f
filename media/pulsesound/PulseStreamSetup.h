// How the game shows itself to the sound server: its connection named as the
// desktop names the program, and one playback stream per clip named after the
// clip, in the clip's own sample layout with a short buffer.
#pragma once

#include "media/SoundDevice.h"

#include <pulse/pulseaudio.h>

// The role the game's streams carry. "game", not "event": desktops treat
// event streams as system sounds (pavucontrol and GNOME leave them out of the
// application list and under the "System Sounds" slider), so a player would
// not find the game in the mixer, and turning the game down would turn every
// desktop alert down with it.
inline constexpr char kMediaRole[] = "game";

// How long the server buffers ahead of what is heard, at most: short, so a
// cue sounds with its picture.
inline constexpr int kStreamBufferMs = 20;

// A context named "Mirvala" with the desktop entry's id as application id and
// icon name, so the mixer shows the program's name and icon. Null on failure.
pa_context* NewNamedContext(pa_mainloop_api* api);

// The stream for `clip` (media name the clip's title, or its name when it has
// none; role kMediaRole), or null
// when its sample layout is not one the server takes.
pa_stream* NewCueStream(pa_context* context, const SoundClip& clip);

// Connects the stream for playback with the short buffer; false on failure.
bool ConnectCueStream(pa_stream* stream, const SoundFormat& format);

// The server's description of a clip's sample layout; rate 0 for a layout
// it does not take.
pa_sample_spec SampleLayoutOf(const SoundFormat& format);
