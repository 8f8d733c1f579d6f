// Reads the bytes of one of the program's own resources by type and name.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the resource `name` of type `type` (":/<type>/<name>").
// Raises PlatformError when there is no such resource.
QByteArray ProgramResourceBytes(const QString& type, const QString& name);
