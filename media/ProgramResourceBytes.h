// Reads the bytes of one of the program's own resources by type and name.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the resource `name` of type `type` (":/<type>/<name>").
// Raises PlatformError when there is no such resource.
QByteArray ProgramResourceBytes(const QString& type, const QString& name);

// The bytes of the resource `type`/`name` where the program keeps them: an
// array over the program's own read-only bytes, no copy, when the resource is
// stored uncompressed (the sounds are); a copy otherwise. Empty when missing.
QByteArray ProgramResourceView(const QString& type, const QString& name);
