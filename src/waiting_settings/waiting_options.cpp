/*
 * Translates the waiting options between the page's values and the service's texts by means of one
 * table. Each row of fields() names a token, a parameter and the two conversions, so reading and
 * saving walk the same rows and cannot drift apart. Reading changes just the options whose tokens
 * are found, while saving writes a pair for every row. The order of the rows is therefore the
 * order of the pairs in the save body.
 */
#include "waiting_settings/waiting_options.h"

#include "foundation/text/conversions.h"
#include "foundation/service/server_answer.h"

#include <functional>

namespace tn::settings {

namespace {

// Stands for a line break on the wire in both directions. The same characters typed by a user
// would come back from the service as a real line break.
const QString kLineBreak = QStringLiteral("!줄바꿈!");

// One option: its token in the load answer, its parameter in the save, and how the value
// travels between the control and the wire.
struct OptionField
{
    const char16_t* token;
    const char16_t* parameter;
    std::function<void(WaitingOptions&, const QString&)> load;
    std::function<QString(const WaitingOptions&)> save;
};

// The pointer to member lets one helper serve any text option; the value passes unchanged both
// ways.
OptionField text(const char16_t* token, const char16_t* parameter, QString WaitingOptions::*member)
{
    return {token, parameter, [member](WaitingOptions& o, const QString& v) { o.*member = v; },
            [member](const WaitingOptions& o) { return o.*member; }};
}

OptionField multiLine(const char16_t* token, const char16_t* parameter, QString WaitingOptions::*member)
{
    return {token, parameter, [member](WaitingOptions& o, const QString& v) { o.*member = lineBreaksFromService(v); },
            [member](const WaitingOptions& o) { return lineBreaksToService(o.*member); }};
}

// "Y" is on; an inverted flag is "Y" when its box is off.
OptionField flag(const char16_t* token, const char16_t* parameter, bool WaitingOptions::*member, bool inverted = false)
{
    // Comparing with inverted flips the value when it is true. For masking, "Y" loads as true !=
    // true, so the box is off, and an off box saves as false != true, which is "Y" again. Any
    // value but "Y" counts as "N", so it turns an inverted box on.
    return {token, parameter,
            [member, inverted](WaitingOptions& o, const QString& v) { o.*member = (v == QLatin1String("Y")) != inverted; },
            [member, inverted](const WaitingOptions& o) { return yesNo(o.*member != inverted); }};
}

const std::vector<OptionField>& fields()
{
    // Built on the first call and shared by all later ones. Token and parameter are separate
    // because they can differ: WaitYN is read but waituse1 is sent. A new option needs a row here
    // besides its field in WaitingOptions.
    static const std::vector<OptionField> table = {
        multiLine(u"waitText", u"waitText", &WaitingOptions::waitText),
        multiLine(u"WaitSCM", u"waitscm", &WaitingOptions::waitScm),
        {u"persontype", u"persontype",
         [](WaitingOptions& o, const QString& v) {
             // The value becomes an index into a list of three items, so it is checked before the
             // conversion; "3" or an empty text leaves the earlier choice.
             if (v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("2"))
                 o.personType = v.toInt();
         },
         [](const WaitingOptions& o) { return QString::number(o.personType); }},
        text(u"waitnoshow", u"waitnoshow", &WaitingOptions::waitNoShow),
        text(u"WaitMinute", u"WaitMinute", &WaitingOptions::waitMinute),
        flag(u"WaitTableYN", u"WaitTableYN", &WaitingOptions::seatAssignment),
        flag(u"WaitGPSYN", u"WaitGPSYN", &WaitingOptions::gps),
        {u"WaitGPSmt", u"WaitGPSmt", [](WaitingOptions& o, const QString& v) { o.gpsMetres = v; },
         [](const WaitingOptions& o) { return QString::number(CLngEx(o.gpsMetres)); }},
        flag(u"WaitTableBSkip1", u"WaitTableBSkip1", &WaitingOptions::tabletSkip),
        flag(u"waitnotpersonuseYN", u"waitnotpersonuseYN", &WaitingOptions::personUse, true),
        flag(u"WaitApp_010hide", u"WaitApp_010hide", &WaitingOptions::hide010),
        flag(u"waitalramYN", u"waitalramYN", &WaitingOptions::autoAlarm),
        text(u"waitalramNum", u"waitalramNum", &WaitingOptions::autoAlarmTeams),
        flag(u"WaitYN", u"waituse1", &WaitingOptions::onSite),
        flag(u"WaitYN2", u"waituse2", &WaitingOptions::app),
        flag(u"WaitMaskingYN", u"WaitMaskingYN", &WaitingOptions::masking, true),
        text(u"WaitEdit", u"WaitEdit", &WaitingOptions::orderChangeTeams),
        text(u"WaitTableCount", u"WaitTableCount", &WaitingOptions::tableCount),
        flag(u"WaitTableCountYN", u"WaitTableCountYN", &WaitingOptions::tableCountShown),
        flag(u"WaitMenu", u"WaitMenu", &WaitingOptions::menuRequired),
    };
    return table;
}

} // namespace

QString lineBreaksFromService(const QString& text)
{
    QString out = text;
    return out.replace(kLineBreak, QStringLiteral("\n"));
}

QString lineBreaksToService(const QString& text)
{
    QString out = text;
    // Windows breaks are reduced first, as otherwise a stray "\r" would stay in front of each
    // token: "a\r\nb" becomes "a\nb" and then "a!줄바꿈!b".
    out.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    return out.replace(QLatin1String("\n"), kLineBreak);
}

bool readWaitingOptions(const QString& answer, WaitingOptions& options)
{
    bool any = false;
    for (const OptionField& field : fields()) {
        // A missing token skips the conversion altogether. Handing an empty text to a flag instead
        // would switch the box off, or on for an inverted one.
        const auto value = findServerToken(answer, QStringView(field.token));
        if (!value)
            continue;
        any = true;
        field.load(options, value->toString());
    }
    return any;
}

FormBody waitSaveBody(const LoginValues& login, const WaitingOptions& options)
{
    FormBody body = FormBody::withLogin(login);
    // No option is left out, even when it did not change, so the caller has to pass a complete
    // set.
    for (const OptionField& field : fields())
        body.add(QString::fromUtf16(field.parameter), field.save(options));
    return body;
}

QString receptionTypeFlag(const WaitingOptions& options)
{
    return yesNo(options.seatAssignment);
}

} // namespace tn::settings
