// Score panel texts and the completion message.
#include "game/StatusLine.h"

#include "text/EscapeScan.h"

// Builds the texts from the arguments alone, keeping no state between calls; SuccessText prints
// the rate it is handed, such as HitRate's 66 for 2 hits in 3 clicks.
int HitRate(int hits, int clicks)
{
    if (clicks <= 0)
        return 0;
    // 64-bit so a very long game cannot overflow the product.
    return static_cast<int>(static_cast<long long>(hits) * 100 / clicks);
}

QString CellCountText(int revealed, int total)
{
    return QString::number(revealed) + u'/' + QString::number(total);
}

QString SuccessText(const QString& label, int rate)
{
    return label + QStringLiteral(": ") + QString::number(rate) + QStringLiteral(" %");
}

QString FormatWonMessage(const QString& format, std::uint32_t seconds)
{
    // Declared outside the lambda and captured by reference, so it lasts from one escape to the
    // next: "%d of %d" with 75 seconds gives "75 of %d".
    bool numberPlaced = false;
    return ReplaceEscapes(format, u"%", [&](QChar, QChar next) -> std::optional<Escape> {
        if (next == u'%')
            return Escape{QStringLiteral("%")};
        if (next == u'd' && !numberPlaced) {
            numberPlaced = true;
            return Escape{QString::number(seconds)};
        }
        return std::nullopt;
    });
}
