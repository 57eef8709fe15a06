#include "foundation/grid/text_fitting.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tn {

namespace {

// A piece of a text between two places where it may break onto a new line: after a blank,
// which the break swallows, after a hyphen, which stays (a date "1999-03-09"), and where asked
// between two Korean syllables of a word too wide for a line of its own.
struct TextPiece
{
    QString text;
    bool afterBlank = false;  // on the previous piece's line, a blank stands between them
};

bool isHangulSyllable(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }

// syllables: a piece wider than width on a line of its own ("마감하게" is never "마감하" / "게"
// while it fits whole) also breaks between its Korean syllables.
std::vector<TextPiece> breakablePieces(const QString& text, bool syllables, const QFontMetrics& metrics, int width)
{
    std::vector<TextPiece> pieces;
    auto add = [&](const QString& piece, bool afterBlank) {
        if (!syllables || metrics.horizontalAdvance(piece) <= width) {
            pieces.push_back({piece, afterBlank});
            return;
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
            if (isHangulSyllable(piece[i]) && isHangulSyllable(piece[i + 1])) {
                pieces.push_back({piece.mid(start, i + 1 - start), afterBlank && start == 0});
                start = i + 1;
            }
        }
        pieces.push_back({piece.mid(start), afterBlank && start == 0});
    };
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool first = true;
        qsizetype start = 0;
        for (qsizetype i = 0; i + 1 < word.size(); ++i) {
            if (word[i] == QLatin1Char('-')) {
                add(word.mid(start, i + 1 - start), first && !pieces.empty());
                first = false;
                start = i + 1;
            }
        }
        add(word.mid(start), first && !pieces.empty());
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

// The lines the cell holds, the last one holding the rest of the text cut with an ellipsis. A
// line of one piece too wide for the cell ends the text the same way: nothing follows an
// ellipsis, which would show a name that does not exist.
QStringList elidedLines(const QString& text, const std::vector<TextPiece>& pieces, const QFontMetrics& metrics,
                        const QSize& cell)
{
    const int width = cell.width() - 2 * kFitMargin;
    if (pieces.empty())
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    const int holds = std::max(1, (cell.height() - metrics.height()) / std::max(1, metrics.lineSpacing()) + 1);
    std::vector<size_t> firstPieces;
    QStringList lines = wrapPieces(pieces, metrics, width, &firstPieces);
    qsizetype last = std::min<qsizetype>(lines.size(), holds) - 1;
    for (qsizetype i = 0; i < last; ++i) {
        if (metrics.horizontalAdvance(lines[i]) > width)
            last = i;
    }
    if (last + 1 == lines.size() && metrics.horizontalAdvance(lines.last()) <= width)
        return lines;
    QString rest = pieces[firstPieces[size_t(last)]].text;
    for (size_t i = firstPieces[size_t(last)] + 1; i < pieces.size(); ++i)
        rest = joinedPiece(rest, pieces[i]);
    lines = lines.mid(0, last);
    // The ellipsis shows that more follows, even where the rest would fit on its own.
    const QString ellipsis(QChar(0x2026));
    QString cut = metrics.elidedText(rest, Qt::ElideRight, width);
    if (!cut.endsWith(ellipsis))
        cut = metrics.elidedText(rest + ellipsis, Qt::ElideRight, width);
    lines << cut;
    return lines;
}

// The largest size from `from` down to `to` (half points) at which the text fits the cell, on
// one line or broken into its pieces; at `to` itself lastResort takes the lines the cell holds.
std::optional<GridFittedText> fitDownTo(const QString& text, bool syllables, QFont font, const QSize& cell, qreal from,
                                        qreal to, bool lastResort)
{
    const int width = cell.width() - 2 * kFitMargin;
    for (qreal points = from; points >= to - 0.01; points -= 0.5) {
        const bool last = lastResort && points - 0.5 < to - 0.01;
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= width)
            return GridFittedText {font, {text}};
        const std::vector<TextPiece> pieces = breakablePieces(text, syllables, metrics, width);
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

const QChar kEllipsis(0x2026);

QStringList wrapAtBlanks(const QString& paragraph, const QFontMetrics& metrics, int width)
{
    const std::vector<TextPiece> pieces = breakablePieces(paragraph, false, metrics, width);
    return pieces.empty() ? QStringList {paragraph} : wrapPieces(pieces, metrics, width);
}

// A line's count ("x2" after a blank), kept whole at the end of the line's last shown line.
std::pair<QString, QString> splitCount(const QString& line)
{
    static const QRegularExpression count(QStringLiteral("^(.*\\S)(\\s+x\\d+)$"));
    const QRegularExpressionMatch match = count.match(line);
    if (!match.hasMatch())
        return {line, QString()};
    return {match.captured(1), match.captured(2)};
}

// The head of text on the room of at most lines lines, its last line ending in "…" and then in
// tail (*cut set); the rest whole with its tail where it fits the last line. A too-wide piece
// ends the text where it stands.
QStringList cutToLines(const QString& text, const QString& tail, int lines, const QFontMetrics& metrics, int width,
                       bool* cut)
{
    const std::vector<TextPiece> pieces = breakablePieces(text, false, metrics, width);
    std::vector<size_t> firstPieces;
    QStringList wrapped = pieces.empty() ? QStringList {text} : wrapPieces(pieces, metrics, width, &firstPieces);
    QStringList out;
    size_t next = 0; // the first piece not yet shown
    while (int(out.size()) + 1 < lines && out.size() < wrapped.size()
           && metrics.horizontalAdvance(wrapped[out.size()]) <= width) {
        out << wrapped[out.size()];
        next = out.size() < qsizetype(firstPieces.size()) ? firstPieces[size_t(out.size())] : pieces.size();
    }
    QString rest;
    if (pieces.empty()) {
        rest = text;
    } else {
        for (size_t i = next; i < pieces.size(); ++i)
            rest = rest.isEmpty() ? pieces[i].text : joinedPiece(rest, pieces[i]);
    }
    const int room = std::max(0, width - metrics.horizontalAdvance(tail));
    if (metrics.horizontalAdvance(rest) <= room) {
        out << rest + tail;
        return out;
    }
    *cut = true;
    QString last = metrics.elidedText(rest, Qt::ElideRight, room);
    if (!last.endsWith(kEllipsis))
        last = metrics.elidedText(rest + kEllipsis, Qt::ElideRight, room);
    out << last + tail;
    return out;
}

// The paragraphs at the smallest size, cut to the lines the cell holds.
GridFittedText cutParagraphs(const QStringList& paragraphs, const QFont& font, const QSize& cell, bool keepCounts)
{
    const QFontMetrics metrics(font);
    const int width = cell.width() - 2 * kFitMargin;
    const int holds = std::max(1, (cell.height() - metrics.height()) / std::max(1, metrics.lineSpacing()) + 1);
    GridFittedText fitted {font, {}, false};
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const int left = holds - int(fitted.lines.size());
        if (left <= 0) {
            // Lines follow that find no room: the last one shown says so.
            QString& last = fitted.lines.last();
            if (!last.endsWith(kEllipsis)) {
                const auto [head, count] = keepCounts ? splitCount(last) : std::pair<QString, QString>(last, QString());
                const QString tail = count + kEllipsis;
                bool shortened = false;
                last = metrics.horizontalAdvance(last + kEllipsis) <= width
                    ? last + kEllipsis
                    : cutToLines(head, tail, 1, metrics, width, &shortened).first();
            }
            fitted.cut = true;
            break;
        }
        // A line for each later paragraph while there is room for them.
        const int budget = std::max(1, left - int(paragraphs.size() - 1 - i));
        const QStringList wrapped = wrapAtBlanks(paragraphs[i], metrics, width);
        const bool whole = wrapped.size() <= budget && std::all_of(wrapped.cbegin(), wrapped.cend(), [&](const QString& line) {
                               return metrics.horizontalAdvance(line) <= width;
                           });
        if (whole) {
            fitted.lines << wrapped;
            continue;
        }
        const auto [head, count] = keepCounts ? splitCount(paragraphs[i]) : std::pair<QString, QString>(paragraphs[i], QString());
        fitted.lines << cutToLines(head, count, budget, metrics, width, &fitted.cut);
    }
    return fitted;
}

GridFittedText fitOneText(const QString& text, const QFont& font, const QSize& cell, qreal minimumPoints);

} // namespace

GridFittedText fitCellText(const QString& text, const QFont& font, const QSize& cell, qreal minimumPoints)
{
    GridFittedText fitted = fitOneText(text, font, cell, minimumPoints);
    fitted.cut = std::any_of(fitted.lines.cbegin(), fitted.lines.cend(), [](const QString& line) { return line.endsWith(kEllipsis); });
    return fitted;
}

GridFittedText fitCellText(const QString& text, const QFont& font, const QSize& cell, const GridFit& fit)
{
    // A view's text has its line breaks as line separators (QStyledItemDelegate::displayText).
    const QStringList paragraphs =
        QString(text).remove(QLatin1Char('\r')).replace(QChar::LineSeparator, QLatin1Char('\n')).split(QLatin1Char('\n'));
    if (paragraphs.size() == 1 && !fit.keepCounts)
        return fitCellText(text, font, cell, fit.minimumPoints);
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    const qreal floor = std::min(points, fit.minimumPoints);
    QFont sized = font;
    const int width = cell.width() - 2 * kFitMargin;
    for (qreal size = points; size > floor - 0.01; size -= 0.5) {
        sized.setPointSizeF(size);
        const QFontMetrics metrics(sized);
        QStringList lines;
        bool fits = true;
        for (const QString& paragraph : paragraphs) {
            const QStringList wrapped = wrapAtBlanks(paragraph, metrics, width);
            fits = fits && std::all_of(wrapped.cbegin(), wrapped.cend(), [&](const QString& line) {
                return metrics.horizontalAdvance(line) <= width;
            });
            lines << wrapped;
        }
        if (fits && lines.size() * metrics.lineSpacing() <= cell.height())
            return GridFittedText {sized, lines, false};
    }
    sized.setPointSizeF(floor);
    return cutParagraphs(paragraphs, sized, cell, fit.keepCounts);
}

namespace {

GridFittedText fitOneText(const QString& text, const QFont& font, const QSize& cell, qreal minimumPoints)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // First broken only at its blanks and hyphens, in a size still easy to read; then a word
    // too wide for a line of its own also between its Korean syllables ("입장" / "완료"), as
    // Korean text may break, before the font gets smaller still.
    const qreal legible = std::max(minimumPoints, 9.0);
    if (points >= legible) {
        if (auto fitted = fitDownTo(text, false, font, cell, points, legible, false))
            return *fitted;
    }
    return *fitDownTo(text, true, font, cell, std::max(points, minimumPoints), minimumPoints, true);
}

} // namespace

QString wrappedTipText(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        const std::vector<TextPiece> pieces = breakablePieces(paragraph, true, metrics, kTipWidth);
        if (pieces.empty())
            lines << paragraph;
        else
            lines << wrapPieces(pieces, metrics, kTipWidth);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tn
