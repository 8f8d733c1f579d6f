// The program's information and warning boxes, whose caption and button
// texts come from the resource source of the language in use.
#pragma once

#include <QString>

class QWidget;
class ResourceSource;

// Identifiers of the platform's own texts in the string table.
enum class PlatformTextId : int {
    InformationCaption = 65391,
    WarningCaption = 65389,
    ButtonOk = 65363,
    ButtonYes = 65361,
    ButtonNo = 65362,
};

// Information box with the single button OK; returns when it is closed.
// texts: where the caption and the button's text come from.
void ShowInformationBox(const ResourceSource& texts, const QString& text, QWidget* parent = nullptr);

// Warning box with Yes (the default) and No; Escape and the close box answer
// No. True when the answer is Yes.
bool AskWarningYesNo(const ResourceSource& texts, const QString& text, QWidget* parent = nullptr);

// A message text as the box shows it: "&&" becomes "&", a single "&" (an
// accelerator mark) disappears, and CR or CR LF line separators become LF.
QString MessageDisplayText(const QString& text);
