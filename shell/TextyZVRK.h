// Unit TextyZVRK ("texty": texts, of ZVRK, the program's short name): the
// text catalogue and the online addresses.
// The text catalogue over the language in use, and the table of online
// addresses, which are the same in every language.
#pragma once

#include "game/GamePorts.h"

#include <QString>

#include <array>

class InterfaceLanguage;

class TextyZVRK final : public TextCatalogue {
public:
    // language must outlive the catalogue.
    explicit TextyZVRK(const InterfaceLanguage& language)
        : language_(language)
    {
    }
    QString Text(TextId id) override;

private:
    const InterfaceLanguage& language_;
};

// The addresses of the online submenu's site items: 0-3 sites on the game's
// theme (pictures, photography, reflexes), 4 a general web portal.
inline const std::array<QString, 5> OnlineLinks = {
    QStringLiteral("https://commons.wikimedia.org/"),
    QStringLiteral("https://www.nationalgeographic.com/photography/"),
    QStringLiteral("https://humanbenchmark.com/tests/reactiontime"),
    QStringLiteral("https://unsplash.com/"),
    QStringLiteral("https://www.seznam.cz/"),
};

// The caption of a link: the address without its scheme prefix ("https://",
// "http://", "mailto:") and without a final slash.
QString LinkCaption(const QString& address);
