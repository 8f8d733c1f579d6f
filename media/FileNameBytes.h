// File names as the system stores them, bytes that need not be UTF-8, carried
// in a QString without loss: each byte that does not decode stands as the
// lone surrogate U+DC80..U+DCFF (valid UTF-8 never yields a lone one), so the name
// can be shown, quoted and opened again byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

// Decodes `bytes` as UTF-8, keeping each byte of an invalid sequence
// (overlong forms, encoded surrogates and values above U+10FFFF included)
// as its stand-in.
QString FileNameFromBytes(const QByteArray& bytes);

// The bytes `name` came from: stand-ins become their bytes again, the rest
// is encoded as UTF-8.
QByteArray FileNameToBytes(const QString& name);

// `name` for people: each byte that did not decode shows as U+FFFD.
QString ShownFileName(const QString& name);
