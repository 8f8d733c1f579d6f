// Score panel texts and the completion message.
#include "game/StatusLine.h"

// Turns counts and seconds into display texts through independent functions that keep no state.
int HitRate(int hits, int clicks)
{
    // Also keeps the division below from dividing by zero; 2 hits in 3 clicks give 66.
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
    QString text;
    // Ten digits hold the largest 32-bit value, 4294967295.
    text.reserve(format.size() + 10);
    bool numberPlaced = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A trailing percent sign has no partner to read, so it is copied as written.
        if (c == u'%' && i + 1 < format.size()) {
            const QChar next = format[i + 1];
            if (next == u'%') {
                text += u'%';
                // Consuming both signs makes "%%d" come out as "%d", not as the number.
                ++i;
                continue;
            }
            // With 5 seconds, "%d %d" becomes "5 %d".
            if (next == u'd' && !numberPlaced) {
                text += QString::number(seconds);
                numberPlaced = true;
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}
