// Message boxes whose caption and button texts come from the language's resource source.
#include "platform/widgets/MessageBoxes.h"

#include "platform/ResourceSource.h"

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
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('\r')) {
            shown += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            continue;
        }
        shown += c;
    }
    return shown;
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
