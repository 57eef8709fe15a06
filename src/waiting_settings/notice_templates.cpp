/*
 * Converts between the service's texts and the two things the page edits: the four notice switches
 * and the header and footer of each message template. The switches live as tokens inside a longer
 * setting text, so an edit takes the text as received, rewrites only those tokens and sends it
 * back together with its companion text. A template is loaded and saved under a category and a
 * kind, and its line breaks are converted in each direction.
 */
#include "waiting_settings/notice_templates.h"

#include "foundation/service/field_encoding.h"
#include "foundation/service/server_answer.h"
#include "foundation/text/conversions.h"

namespace tn::settings {

namespace {

const QString kCategory = QStringLiteral("웨이팅");

QString openOf(int k)
{
    return QStringLiteral("WC_%1[").arg(k);
}

QString closeOf(int k)
{
    return QStringLiteral("]WC_%1").arg(k);
}

// The boxes hold "\n"; the service's escaping turns CR LF into its line-break token.
QString toService(const QString& text)
{
    QString crlf = text;
    // Existing CR LF pairs are reduced first; otherwise their LF would be expanded again and give
    // CR CR LF. "a\r\nb\nc" ends as "a\r\nb\r\nc".
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return VlmEncodeAA(crlf.replace(QLatin1String("\n"), QLatin1String("\r\n")));
}

QString fromService(QStringView text)
{
    return VlmDecodeAA(text.toString()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

std::optional<NoticeSettings> readNoticeSettings(const QString& answer)
{
    if (!answer.contains(QStringLiteral("성공")))
        return std::nullopt;
    return NoticeSettings{ServerToken(answer, u"smskakaoSetting"), ServerToken(answer, u"smskakaoSettingText")};
}

NoticeSwitches switchesOf(const QString& setting)
{
    NoticeSwitches switches{};
    for (int k = 1; k <= 4; ++k) {
        const auto value = textBetween(setting, openOf(k), closeOf(k), MissingClose::NoValue);
        // Tokens count from 1 and the array from 0, so WC_1 fills switches[0].
        switches[size_t(k - 1)] = value && *value == QLatin1String("Y");
    }
    return switches;
}

QString withSwitches(const QString& setting, const NoticeSwitches& switches)
{
    QString out = setting;
    for (int k = 1; k <= 4; ++k) {
        const QString open = openOf(k);
        const QString close = closeOf(k);
        const QString value = yesNo(switches[size_t(k - 1)]);
        qsizetype from = 0;
        // A token that occurs more than once is rewritten at each place, so no copy keeps the old
        // value.
        while (true) {
            const qsizetype start = out.indexOf(open, from);
            if (start < 0)
                break;
            const qsizetype inside = start + open.size();
            const qsizetype end = out.indexOf(close, inside);
            // An opening mark with no closing mark after it ends the work on this token and leaves
            // the rest of the text untouched.
            if (end < 0)
                break;
            out.replace(inside, end - inside, value);
            // Continues behind the closing mark, counted with the new value's length because the
            // text has just changed. For "WC_2[N]WC_2" at the start that is 5 + 1 + 5 = 11;
            // without moving on, the same token would be found forever.
            from = inside + value.size() + close.size();
        }
    }
    return out;
}

FormBody noticeSettingsEditBody(const LoginValues& login, const NoticeSettings& kept)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("smskakaoSetting"), kept.setting).add(QStringLiteral("smskakaoSettingText"), kept.settingText);
    return body;
}

// The order is not that of NoticeSwitches: index 1 is 웨이팅안내 here, while switch 1 is 고객호출. An index
// outside 1 to 3 gives 웨이팅접수.
QString templateKind(int index)
{
    switch (index) {
    case 1: return QStringLiteral("웨이팅안내");
    case 2: return QStringLiteral("웨이팅호출");
    case 3: return QStringLiteral("웨이팅취소");
    default: return QStringLiteral("웨이팅접수");
    }
}

FormBody templateLoadBody(const LoginValues& login, const QString& kind)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("typetext"), kCategory).add(QStringLiteral("typetext2"), kind);
    return body;
}

std::optional<MessageTemplate> readTemplate(const QString& answer)
{
    // The test is for the word, not for a value, so a template with empty texts is still a
    // template and differs from an answer without one.
    if (!answer.contains(QStringLiteral("toptext")))
        return std::nullopt;
    return MessageTemplate{fromService(ServerToken(answer, u"toptext")), fromService(ServerToken(answer, u"bottomtext"))};
}

FormBody templateEditBody(const LoginValues& login, const QString& kind, const MessageTemplate& texts)
{
    // Starts from the load body, so a save names its template by the same two fields as the load.
    FormBody body = templateLoadBody(login, kind);
    body.add(QStringLiteral("toptext"), toService(texts.header)).add(QStringLiteral("bottomtext"), toService(texts.footer));
    return body;
}

} // namespace tn::settings
