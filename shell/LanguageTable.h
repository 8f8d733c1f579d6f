// The program's languages in one table: the language menu, the start-up step
// and the module names all read it. Adding a language is one row here, one
// module file in lang/ and a help page.
#pragma once

#include <QLocale>

#include <array>

struct LanguageEntry {
    const char* MenuItem; // the item's object name in the language menu
    int Locale; // Windows locale number, kept by the module naming
    const char* Abbreviation; // three letters: the module's extension ("ENU")
    QLocale::Language Language; // the system's language at start; Qt's own translation
};

// In menu order. The first is built into the program: it has no module.
inline constexpr std::array<LanguageEntry, 3> Languages = {{
    {"CeskyMn", 1029, "CSY", QLocale::Czech},
    {"AnglickyMn", 1033, "ENU", QLocale::English},
    {"NemeckyMn", 1031, "DEU", QLocale::German},
}};

constexpr int BuiltInLanguageIndex = 0;
constexpr int EnglishLanguageIndex = 1;
