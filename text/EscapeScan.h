// The one scanner of escapes in a text: a marker character and the one after
// it ("\r" in a language module, "&&" in a caption, "%d" in a format) stand for
// something else. Each reader says what its escapes mean; the walk is here.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// What a marker (and maybe the character after it) becomes.
struct Escape {
    // Written in place of the marker.
    QString text;
    // Whether the character after the marker belongs to the escape and is
    // taken with it; otherwise it is read on as an ordinary character.
    bool takesNext = true;
};

// What `marker` followed by `next` means; `next` is a null QChar when the
// marker ends the text. No value keeps the marker as it stands.
using EscapeMeaning = std::function<std::optional<Escape>(QChar marker, QChar next)>;

// A copy of `text` in which every character of `markers` is replaced as
// `meaning` says, in one walk from the start: the text an escape writes is
// never scanned again, and a character taken with a marker is no marker.
QString ReplaceEscapes(const QString& text, QStringView markers, const EscapeMeaning& meaning);
