// The pieces of a resource-script line: the path that stands for a file,
// quoted safely for the resource compiler.
#pragma once

#include <QString>

// The absolute path of `path` (a name from FileNameFromBytes is looked up by
// its bytes), or empty when nothing exists there any more
// (such a file keeps its line in the script, with empty quotes). Folders
// keep their trailing separator.
QString ScriptPath(const QString& path);

// `text` as a resource-script string literal: quotes around it, a quote
// inside doubled, and any control character (CR, LF, tab ...) or Unicode
// line or paragraph separator replaced by "?", so that a file name can never
// end a line or start another; so is a lone surrogate, which is how a byte of
// a file name that is not UTF-8 is kept (FileNameBytes.h).
QString QuotedScriptString(const QString& text);
