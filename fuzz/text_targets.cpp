// The checks and conversions of typed values and answer texts.
#include "fuzz/fuzz_targets.h"

#include "foundation/text/code_page.h"
#include "foundation/text/conversions.h"
#include "foundation/text/text_helpers.h"
#include "foundation/text/typed_checks.h"

#include <QString>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace tn::fuzz {

// Byte 0: a byte count for the code page's cuts; the rest, read as UTF-8, is what was typed (or a
// value of an answer). The checks must agree with one another: a positive whole number is a whole
// number, an accepted rate one from 0 to 100; a cut at n bytes is a start of the text of at most n
// bytes; a phone formatted from its bytes is the one formatted from its text.
void typedValues(QByteArrayView input)
{
    const SteeredInput steered(input);
    const QString typed = QString::fromUtf8(steered.rest);
    const int n = steered.control;

    const bool whole = wholeNumberOrEmpty(typed);
    expect(!positiveWholeNumber(typed) || whole, "a positive whole number that is no whole number");
    if (rateAccepted(typed)) {
        expect(whole, "an accepted rate that is no whole number");
        expect(CLngEx(typed) >= 0 && CLngEx(typed) <= 100, "an accepted rate outside 0 to 100");
    }
    static_cast<void>(CLngEx(typed));
    static_cast<void>(CLngEx(QVariant(typed)));
    static_cast<void>(CLngExFits(typed));
    static_cast<void>(CDblEx(typed));
    static_cast<void>(CDblEx(QVariant(typed)));
    static_cast<void>(CBoolEx(typed));
    static_cast<void>(CBoolEx(QVariant(typed)));
    static_cast<void>(CDblNz(QVariant(typed)));
    static_cast<void>(IsNumericOrEmpty(typed));
    static_cast<void>(isAllDigits(typed));
    expect(!withoutFieldSep(typed).contains(u'◈'), "a field separator left in a value");

    const QString left = LeftByte(typed, n);
    expect(typed.startsWith(left), "a cut that is no start of the text");
    expect(GetByteLen(left) <= n, "a cut longer than its bytes");
    static_cast<void>(AnsiLeft(typed, n));
    static_cast<void>(AnsiLen(typed));
    static_cast<void>(fromCp949(steered.rest.toByteArray()));
    static_cast<void>(fromEucKr(steered.rest.toByteArray()));
    static_cast<void>(toCp949(typed));

    QString area = u"a"_s, middle = u"m"_s, last = u"l"_s;
    if (SplitPhone(typed, area, middle, last) == PhoneNotSplit)
        expect(area == u"a"_s && middle == u"m"_s && last == u"l"_s, "a phone not split changed its parts");
    for (const bool mask : {false, true}) {
        const QString formatted = FormatPhone(typed, mask);
        if (roundTripsAsUtf8(steered.rest))
            expect(FormatPhone(steered.rest, mask) == formatted, "a phone formatted from its bytes differs");
    }
}

} // namespace tn::fuzz
