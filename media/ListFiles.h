// Lists a folder's entries whose name extension is one of a few, as the
// picture catalogue and the sound-script export need it.
#pragma once

#include "platform/FailureReason.h"

#include <QString>
#include <QStringList>

// Returns the bare names of the entries directly in `folder` (files and
// subfolders alike, hidden ones too, never "." and "..") whose extension is
// equal to one of `extensions` when both are upper-cased in ASCII only.
// The extension is the text from the last "." to the end, dot included, or
// empty without a dot; so ".jpg" matches "A.JPG" but not "a.jpg.txt" or
// "a.jpe". The order is that of the directory itself, unsorted. A folder
// that does not exist or cannot be read gives an empty list. Names are
// decoded by FileNameFromBytes, so one that is not UTF-8 is listed and can
// be opened again through FileNameToBytes.
QStringList ListFiles(const QString& folder, const QStringList& extensions);
// The same; when the folder exists but cannot be read (a loop of symbolic
// links, no permission, a file of that name), `failure` tells why. A folder
// that does not exist is no failure: it is the player's to make.
QStringList ListFiles(const QString& folder, const QStringList& extensions, FailureReason& failure);
