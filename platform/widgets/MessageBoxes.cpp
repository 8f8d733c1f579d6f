// Message boxes whose caption and button texts come from the language's resource source.
#include "platform/widgets/MessageBoxes.h"

#include "platform/ResourceSource.h"
#include "text/EscapeScan.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QString PlatformText(const ResourceSource& texts, PlatformTextId id)
{
    return texts.Text(static_cast<int>(id));
}

void PrepareBox(QMessageBox& box, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    box.setIcon(icon);
    box.setWindowTitle(caption);
    // Plain text: a translated or formatted message is never taken as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageDisplayText(text));
}

} // namespace

QString MessageDisplayText(const QString& text)
{
    return ReplaceEscapes(text, u"&\r", [](QChar marker, QChar next) -> std::optional<Escape> {
        if (marker == u'&') // "&&" is an ampersand; a lone one marks an access key and goes
            return next == u'&' ? Escape{QStringLiteral("&")} : Escape{QString(), false};
        // "\r\n" and a lone "\r" both end a line
        return Escape{QStringLiteral("\n"), next == u'\n'};
    });
}

void ShowInformationBox(const ResourceSource& texts, const QString& text, QWidget* parent)
{
    QMessageBox box(parent);
    PrepareBox(box, QMessageBox::Information, PlatformText(texts, PlatformTextId::InformationCaption), text);
    QPushButton* ok = box.addButton(PlatformText(texts, PlatformTextId::ButtonOk), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool AskWarningYesNo(const ResourceSource& texts, const QString& text, QWidget* parent)
{
    QMessageBox box(parent);
    PrepareBox(box, QMessageBox::Warning, PlatformText(texts, PlatformTextId::WarningCaption), text);
    QPushButton* yes = box.addButton(PlatformText(texts, PlatformTextId::ButtonYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(PlatformText(texts, PlatformTextId::ButtonNo), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
