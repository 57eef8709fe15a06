#pragma once

#include "shop_service/shop_service.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace shop {

// One waiting party as the shop's service keeps it. Texts are kept as the program sent them
// (the menu is the order XML with its free texts already escaped by the program) and are
// echoed back verbatim in the list answer.
struct WaitingParty
{
    long long num = 0;            // the service's key ("num", "zzimnum", "waitnum", "WaitNum")
    int waitNumber = 0;           // the party's number of the day ("waitnums")
    QString state = QStringLiteral("접수"); // "접수", "안내", "호출", "완료", "완료2", "취소", "noshow"
    QString phone;                // with "-", e.g. "010-1234-5678"
    QString personCount;          // <persontype>..</persontype><totalcount>..</totalcount>...
    QString menu;                 // order XML ("" without a pre-order)
    QString table = QStringLiteral("N"); // "Y": the party must sit together
    QDateTime registered;         // local time
    QString seat;                 // the seat given at entry ("SelectTables")
    QString channel = QStringLiteral("현장주문"); // "웹주문", "현장주문", "수기등록", ...
    int visits = 1;               // "checkcount"
    QString name;                 // "requestname"
    QString reason;               // of a cancel or a no-show
    QString payType;              // of a payment ("현금", "카드")
};

// The waiting list of the shop, its waiting options and its reception switches. Every waiting
// endpoint of the stand-in works on this one struct (service.state<WaitingState>()), so a party
// registered by one endpoint is listed by the next load and a state change is seen at once.
struct WaitingState
{
    std::vector<WaitingParty> parties;

    // The waiting options as "/program/waitloading.php" answers them, token name -> value, in
    // answer order ("persontype", "waitnotpersonuseYN", "WaitMenu", "WaitDirectin", "WaitYN",
    // "WaitYN2", ...). "WaitYN" and "WaitYN2" are also the reception switches of
    // "/Admin/functioncheck.php".
    std::vector<std::pair<QString, QString>> settings;
    // The other values of "/Admin/functioncheck.php" ("zzimYN", "opentime", "closetime",
    // "opentimeM", "closetimeM"), in answer order.
    std::vector<std::pair<QString, QString>> functions;

    // Set when a party arrives from outside the counter; the next list answer carries the
    // new-entry marker once and clears it.
    bool alarmPending = false;

    // One undo step: the party and the state it had before a change.
    struct Change
    {
        long long num = 0;
        QString previousState;
        QString previousSeat;
    };
    std::vector<Change> history;

    long long nextNum = 1;

    static WaitingState fromSeed(const QJsonObject& seed);

    QString setting(const QString& name) const;
    void setSetting(const QString& name, const QString& value);
    QString function(const QString& name) const;
    void setFunction(const QString& name, const QString& value);

    WaitingParty* find(long long num);
    // A party still waiting (접수, 안내 or 호출) with this phone, "-" ignored.
    WaitingParty* findWaitingByPhone(const QString& phone);

    // Adds a party: gives it the next num and the next number of the day and, when it has
    // none, the current time. alarm: it came from outside the counter (web or app).
    WaitingParty& add(WaitingParty party, bool alarm = false);

    // Moves a party to another state word, remembering the step for undo. False: no such party.
    bool changeState(long long num, const QString& state, const QString& seat = {});
    // Takes the last change back. False: nothing to take back.
    bool undoLast();
};

} // namespace shop
