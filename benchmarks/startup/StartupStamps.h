// Milliseconds since the process was launched, and named stamps taken along
// start-up, so that a probe can say where its time to the first frame went.
#pragma once

// Milliseconds from the launch of this process to now. The launch is the
// moment the runner stamped into MIRVALA_LAUNCH_US (microseconds of the
// real-time clock, taken just before exec) when that is set, and otherwise
// the process's start time from /proc/self/stat, which the kernel keeps in
// clock ticks (10 ms) rounded down, so that reading runs up to a tick long.
double MsSinceLaunch();

// Milliseconds from the /proc start time to now, whatever the environment
// says: a cross-check of the launch stamp.
double MsSinceProcStart();

// Records a named stamp at MsSinceLaunch(); names must outlive the process.
void StampStartup(const char* name);

// Prints one line: "<label> first_frame_ms=X proc_start_ms=Y name=ms ..." .
void PrintStartupStamps(const char* label, double firstFrameMs);
