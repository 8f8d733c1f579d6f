// The program's own resources (pictures, sounds), looked up by type and name
// among the Qt resources at ":/<type>/<name>".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of the resource; names match without regard to letter case.
// A missing resource gives an empty array and *found = false (when given):
// the caller decides whether that is an error.
QByteArray LoadProgramResource(const QString& type, const QString& name, bool* found = nullptr);
