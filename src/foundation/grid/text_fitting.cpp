#include "foundation/grid/text_fitting.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <optional>
#include <vector>

namespace tn {

namespace {

// A piece of a text between two places where it may break onto a new line: after a blank,
// which the break swallows, after a hyphen, which stays (a date "1999-03-09"), and where asked
// between two Korean syllables.
struct TextPiece
{
    QString text;
    bool afterBlank = false;  // on the previous piece's line, a blank stands between them
};

bool isHangulSyllable(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }

// syllables: a word may also break between two Korean syllables.
std::vector<TextPiece> breakablePieces(const QString& text, bool syllables)
{
    std::vector<TextPiece> pieces;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool first = true;
        qsizetype start = 0;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const bool breakAfter = (word[i] == QLatin1Char('-') && i + 1 < word.size())
                                    || (syllables && i + 1 < word.size() && isHangulSyllable(word[i])
                                        && isHangulSyllable(word[i + 1]));
            if (breakAfter) {
                pieces.push_back({word.mid(start, i + 1 - start), first && !pieces.empty()});
                first = false;
                start = i + 1;
            }
        }
        pieces.push_back({word.mid(start), first && !pieces.empty()});
    }
    return pieces;
}

// Puts the pieces onto lines no wider than width; a piece wider than that stands on its own line.
QStringList wrapPieces(const std::vector<TextPiece>& pieces, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const TextPiece& piece : pieces) {
        const QString joined = lines.isEmpty() ? QString()
                                               : lines.last() + (piece.afterBlank ? QStringLiteral(" ") : QString()) + piece.text;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width)
            lines.last() = joined;
        else
            lines << piece.text;
    }
    return lines;
}

// The largest size from `from` down to `to` (half points) at which the text fits the cell, on
// one line or broken into the pieces; at `to` itself lastResort takes what it gives.
std::optional<GridFittedText> fitDownTo(const QString& text, const std::vector<TextPiece>& pieces, QFont font,
                                        const QSize& cell, qreal from, qreal to, bool lastResort)
{
    const int width = cell.width() - 2 * kFitMargin;
    for (qreal points = from; points >= to - 0.01; points -= 0.5) {
        const bool last = lastResort && points - 0.5 < to - 0.01;
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= width || (pieces.size() < 2 && last))
            return GridFittedText {font, {text}};
        if (pieces.size() < 2)
            continue;
        const QStringList lines = wrapPieces(pieces, metrics, width);
        const bool fitsWide = std::all_of(lines.cbegin(), lines.cend(),
                                          [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; });
        if ((fitsWide && lines.size() * metrics.lineSpacing() <= cell.height()) || last)
            return GridFittedText {font, lines};
    }
    return std::nullopt;
}

} // namespace

GridFittedText fitCellText(const QString& text, const QFont& font, const QSize& cell, qreal minimumPoints)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // First broken only at its blanks and hyphens, in a size still easy to read; then also
    // between Korean syllables ("입장" / "완료"), as Korean text may break, before the font
    // gets smaller still.
    const qreal legible = std::max(minimumPoints, 9.0);
    if (points >= legible) {
        if (auto fitted = fitDownTo(text, breakablePieces(text, false), font, cell, points, legible, false))
            return *fitted;
    }
    return *fitDownTo(text, breakablePieces(text, true), font, cell, std::max(points, minimumPoints), minimumPoints, true);
}

} // namespace tn
