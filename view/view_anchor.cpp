// Anchor so the library always has a translation unit.
