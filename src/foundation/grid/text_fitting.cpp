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

QString joinedPiece(const QString& line, const TextPiece& piece)
{
    return line + (piece.afterBlank ? QStringLiteral(" ") : QString()) + piece.text;
}

// Puts the pieces onto lines no wider than width; a piece wider than that stands on its own line.
// firstPieces, when given, gets the index of each line's first piece.
QStringList wrapPieces(const std::vector<TextPiece>& pieces, const QFontMetrics& metrics, int width,
                       std::vector<size_t>* firstPieces = nullptr)
{
    QStringList lines;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& piece = pieces[i];
        if (!lines.isEmpty() && metrics.horizontalAdvance(joinedPiece(lines.last(), piece)) <= width) {
            lines.last() = joinedPiece(lines.last(), piece);
            continue;
        }
        lines << piece.text;
        if (firstPieces)
            firstPieces->push_back(i);
    }
    return lines;
}

// The lines the cell holds, the last one holding the rest of the text cut with an ellipsis;
// a line of one piece too wide for the cell is cut the same way.
QStringList elidedLines(const QString& text, const std::vector<TextPiece>& pieces, const QFontMetrics& metrics,
                        const QSize& cell)
{
    const int width = cell.width() - 2 * kFitMargin;
    const int holds = std::max(1, (cell.height() - metrics.height()) / std::max(1, metrics.lineSpacing()) + 1);
    std::vector<size_t> firstPieces;
    QStringList lines = pieces.empty() ? QStringList {text} : wrapPieces(pieces, metrics, width, &firstPieces);
    if (lines.size() > holds) {
        QString rest = pieces[firstPieces[size_t(holds - 1)]].text;
        for (size_t i = firstPieces[size_t(holds - 1)] + 1; i < pieces.size(); ++i)
            rest = joinedPiece(rest, pieces[i]);
        lines = lines.mid(0, holds - 1);
        // The ellipsis shows that more follows, even where the rest would fit on its own.
        const QString ellipsis(QChar(0x2026));
        QString last = metrics.elidedText(rest, Qt::ElideRight, width);
        if (!last.endsWith(ellipsis))
            last = metrics.elidedText(rest + ellipsis, Qt::ElideRight, width);
        lines << last;
    }
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

// The largest size from `from` down to `to` (half points) at which the text fits the cell, on
// one line or broken into the pieces; at `to` itself lastResort takes the lines the cell holds.
std::optional<GridFittedText> fitDownTo(const QString& text, const std::vector<TextPiece>& pieces, QFont font,
                                        const QSize& cell, qreal from, qreal to, bool lastResort)
{
    const int width = cell.width() - 2 * kFitMargin;
    for (qreal points = from; points >= to - 0.01; points -= 0.5) {
        const bool last = lastResort && points - 0.5 < to - 0.01;
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= width)
            return GridFittedText {font, {text}};
        if (last)
            return GridFittedText {font, elidedLines(text, pieces, metrics, cell)};
        if (pieces.size() < 2)
            continue;
        const QStringList lines = wrapPieces(pieces, metrics, width);
        const bool fitsWide = std::all_of(lines.cbegin(), lines.cend(),
                                          [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; });
        if (fitsWide && lines.size() * metrics.lineSpacing() <= cell.height())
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
