#!/usr/bin/env python3
"""What a program started by an end-to-end test needs in a sanitised build.

The build names a preloadable library in MIRVALA_KEEP_MODULES_LOADED
(tests/support/keep_modules_loaded.c): with it every module the program
loads stays mapped until the leak check at exit, so a leak inside a library
that a plugin loaded and unloaded again is reported under that library's
name, where the library-only suppressions apply, instead of as
"<unknown module>". Outside a sanitised build both helpers change nothing.
"""

import os
import shutil

KEEP_MODULES = "MIRVALA_KEEP_MODULES_LOADED"


def program_env(environ, readable_folder=None):
    """The environment variables to add for the program under test. A test
    whose program runs as another user passes a folder that user can read:
    the library is copied there."""
    library = environ.get(KEEP_MODULES)
    if not library:
        return {}
    if readable_folder is not None:
        copy = os.path.join(readable_folder, os.path.basename(library))
        shutil.copy(library, copy)
        library = copy
    preload = " ".join(p for p in (environ.get("LD_PRELOAD"), library) if p)
    # The sanitiser's runtime wants to come first among the libraries; the
    # preloaded one defines nothing but dlclose, which the runtime does not need.
    asan = ":".join(o for o in (environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0") if o)
    return {"LD_PRELOAD": preload, "ASAN_OPTIONS": asan}
