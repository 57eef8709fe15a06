/*
 * Keeps named lists of phrases and serves them over two paths that both check the shop login
 * first. A seed fills the map at the start; a save turns the posted text into a list and puts it
 * in place of that category's old one, and a load writes the stored list back in the same tagged
 * form. Both handlers work on the one PhraseState of the service, so a load sees what the last
 * save left.
 */
#include "shop_service/account.h"
#include "shop_service/phrases.h"

#include <QJsonArray>

namespace shop {

namespace {
const QString kOpen = QStringLiteral("<text>");
const QString kClose = QStringLiteral("</text>");
} // namespace

PhraseState PhraseState::fromSeed(const QJsonObject& seed)
{
    PhraseState state;
    const QJsonObject lists = seed.value(QStringLiteral("phrases")).toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        QStringList phrases;
        for (const QJsonValue& value : it.value().toArray())
            phrases << value.toString();
        state.lists[it.key()] = phrases;
    }
    return state;
}

std::string phraseListText(const QStringList& phrases)
{
    QString text;
    for (const QString& phrase : phrases)
        text += kOpen + phrase + kClose;
    return text.toStdString();
}

// Reads back what phraseListText writes, and also takes text whose closing tags are missing.
// Anything outside the tags is dropped.
QStringList readPhraseListText(const QString& text)
{
    QStringList phrases;
    qsizetype at = text.indexOf(kOpen);
    while (at >= 0) {
        const qsizetype start = at + kOpen.size();
        const qsizetype next = text.indexOf(kOpen, start);
        const qsizetype close = text.indexOf(kClose, start);
        // A closing tag counts when it comes before the next opening tag; otherwise the phrase
        // runs to that opening tag, or to the end of the text. So open, a, open, b, close gives
        // "a" and "b".
        const qsizetype end = close >= 0 && (next < 0 || close < next) ? close : (next < 0 ? text.size() : next);
        phrases << text.mid(start, end - start);
        at = next;
    }
    return phrases;
}

void registerPhraseEndpoints(ShopService& service)
{
    service.on("/program/commentloading.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const auto& lists = service.state<PhraseState>().lists;
        const auto it = lists.find(request.field(QStringLiteral("selectText")));
        // An unknown category answers an empty body, just as a category with no phrases does.
        return it == lists.end() ? std::string() : phraseListText(it->second);
    });

    service.on("/program/commentsave.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        const QString category = request.field(QStringLiteral("selectText"));
        if (category.isEmpty())
            return "실패";
        service.state<PhraseState>().lists[category] = readPhraseListText(request.field(QStringLiteral("commentText")));
        return "성공";
    });
}

} // namespace shop
