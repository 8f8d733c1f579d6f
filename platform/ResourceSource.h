// A source of form definitions and localisable texts: the built-in Czech file
// or a language module file beside the program. The program's language
// object holds the one in use; tests make their own.
#pragma once

#include "platform/IniFile.h"

#include <QHash>
#include <QString>

class ResourceSource {
public:
    // Longest text a string-table entry yields; longer ones are cut.
    static constexpr int MaxTextLength = 1023;
    // Largest language module read. The program's own modules are about
    // 2 KiB; this leaves a hundredfold room, and a larger file is no
    // translation: it would only hold up the switch and fill memory while it
    // is parsed (4 MiB of short lines took seconds and 200 MB).
    static constexpr qint64 MaxModuleBytes = 256 * 1024;

    // Starts on the built-in file.
    ResourceSource();

    // Takes every form definition and text from the built-in file (the Qt
    // resource ":/lang/Czech.ini"), which holds them all.
    void UseBuiltIn();
    // Takes the form definitions and texts from the language module at path.
    // A text the module lacks, or leaves empty, keeps the text it had, so no
    // box ever shows a blank question or button. False when the file cannot
    // be opened; then the source stays as it was. A file larger than
    // MaxModuleBytes is refused unread with PlatformError
    // "Language module "<path>" is larger than 256 KiB", the source unchanged.
    bool UseModule(const QString& path);

    bool IsBuiltIn() const { return modulePath_.isEmpty(); }
    // The file the forms and texts come from, for messages: the module's
    // path, or the built-in file's resource path.
    QString Name() const;

    // The text of a string-table identifier, escapes resolved, cut to
    // MaxTextLength characters; empty only for an identifier that neither the
    // built-in file nor a module gives. Callers ask again at every use, so a
    // language switch shows at once.
    QString Text(int id) const;
    // The same, but only when the file in use gives it itself: empty for a
    // text a module lacks (which Text answers with the language before).
    QString OwnText(int id) const;

    // A form class's definition as ordered keys ("Component.Property" or a
    // property of the form itself) with their values, escapes resolved.
    // Empty when the source has no such section.
    IniKeyValues FormSection(const QString& formClass) const;
    bool HasFormSection(const QString& formClass) const;

private:
    // keepTexts: the texts in use stay where the file lacks them.
    void Load(const IniFile& file, const QString& modulePath, bool keepTexts);

    IniFile file_;
    QString modulePath_;
    // The string table in use, keyed by identifier text: file_'s texts over
    // those the file lacks. Made when the source is chosen: texts are asked
    // for often (status line, title).
    QHash<QString, QString> strings_;
};

// Resolves the escapes of values in resource files: "\r" is character 13,
// "\\" one backslash; any other backslash stays as it is.
QString UnescapeResourceText(const QString& raw);
