// Waiting until the window system has handled what the program sent it.
#pragma once

// Returns once the display server has handled every request the program has
// sent so far: on X11 a round trip on the toolkit's own connection (the
// frame just flushed is then on the screen, and nothing the program does
// next competes with the server for the processor before that). Elsewhere,
// or without a connection, it returns at once.
void WaitForDisplayServer();
