#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/service_answer.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace tn::statistics {

// ---- Length rule ---------------------------------------------------------------------------

// The byte length of a message: CP949 bytes, a line break (CR LF) counting 2.
int LenMbcs(const QString& text);

// The encoded length the size limits are measured in: the length of URLEncodeRaw (a letter 5,
// a line break 8).
int encodedLength(const QString& text);

// The text of the message box as the rules count and send it: every line break as CR LF (the box
// gives LF alone).
QString messageText(const QString& boxText);

// The two limits of the rule: while the text changes, and when the coupon choice returns to none.
inline constexpr int kTypingLimit = 3000;
inline constexpr int kNoCouponLimit = 2000;

// What the length rule makes of a text (in CR LF form).
struct LengthVerdict
{
    bool accepted = true;
    QString lengthLabel;  // "45 Byte"; "" when refused (the label keeps what it showed)
    QString classLabel;   // "SMS" or "LMS"
    QString refusal;      // the message box of a refused text
};

// Up to 90 bytes the byte length shows and the class is "SMS" unless a coupon is chosen; beyond
// that the class is "LMS", the encoded length shows, and a text whose encoded length is above the
// limit is refused.
LengthVerdict lengthRule(const QString& text, int limit, bool couponChosen);

// ---- Recipients ----------------------------------------------------------------------------

// One ticked row of the result grid: the member number (column "AN") and the phone as shown.
struct TickedRow
{
    QString memberNumber;
    QString phone;
};

// A ticked row goes out when its phone text has 10 characters or more, its phone without "-" is
// all digits and its member number is empty or all digits. The phone column holds what guests
// typed on their own devices: a "]a", "b[" or "&" there would add recipients or fields to the
// shop's paid message.
bool isSendable(QStringView memberNumber, QStringView phone);
inline bool isSendable(const TickedRow& row)
{
    return isSendable(row.memberNumber, row.phone);
}

struct Recipients
{
    int count = 0;
    // "b[" number "]b" "a[" phone digits "]a" per recipient, in grid order, form-encoded as the
    // body sends it: "b%5B7%5Dba%5B01012345678%5Da".
    QByteArray encodedList;
};

// The recipients written as their rows come: each row checked and its part of the list encoded
// straight into one block, sized at first for about as many rows as are to come. A whole search
// result can be ticked, and its list runs to megabytes.
class RecipientList
{
public:
    explicit RecipientList(qsizetype expectedRows);
    // Takes the row when it is sendable.
    void add(QStringView memberNumber, QStringView phone);
    // The same of the two texts given as their UTF-8 bytes: a text that is not all ASCII holds
    // a character that is neither a digit nor "-", and is not sendable either way.
    void add(QByteArrayView memberNumber, QByteArrayView phone);
    Recipients take();

private:
    template <typename View> void addRow(View memberNumber, View phone);

    Recipients m_recipients;
    qsizetype m_used = 0;
};

// Rows that give the recipient list their member numbers and phones from the values they hold,
// without the texts a grid makes of them: a whole search result is ticked at once, and its first
// send would otherwise make two texts a row.
class RecipientRows
{
public:
    virtual ~RecipientRows() = default;
    // Adds data row row (1-based) to list as list.add(the text of its member number, the text
    // of its phone as shown) would.
    virtual void addRecipient(int row, RecipientList& list) const = 0;
};

Recipients collectRecipients(const QVector<TickedRow>& ticked);

// ---- Points --------------------------------------------------------------------------------

// 20 points a recipient for "SMS", 45 for any other class.
int pricePerRecipient(const QString& classLabel);
bool pointsCover(qint64 points, const QString& classLabel, int count);

// ---- Request -------------------------------------------------------------------------------

struct BulkMessage
{
    QString text;        // CR LF form
    QString groupText;   // the summary of the last search
    QString couponNum;   // "x": no coupon
    QString couponText;  // the chosen coupon's description, "" without one
    Recipients recipients;
};

inline const QString kSendCouponSmsPath = QStringLiteral("/program/sendCouponSMS.php");

// The recipient list as the request's log line says it: "(수신자 2명, 70바이트)", its count and
// the size it is sent in. A whole search result runs to megabytes of guests' phones, which the
// log does not keep.
QString recipientsForLog(const Recipients& recipients);

// The body of "/program/sendCouponSMS.php": ID, PassWord, bytec, sendphonetext, groupText,
// couponNum, couponText, sendTEXT. The three free texts are URLEncodeUTF8'd here (line breaks
// first made "!줄!") and pass the builder raw; every other value the builder encodes. Its log
// line says the list by recipientsForLog.
FormBody bulkMessageBody(const LoginValues& login, const BulkMessage& message);

enum class SendOutcome
{
    Sent,     // a 200 answer holding "성공"
    Unknown,  // nothing came back after sending, a server's 5xx page, or a 200 that is blank or a
              // PHP error text: the messages may have gone out
    Failed,   // refused, or never sent
};

SendOutcome sendOutcome(const ServiceAnswer& answer);

// The message box of an outcome: "성공!", or what the staff should do.
QString outcomeMessage(SendOutcome outcome);

// ---- The sending --------------------------------------------------------------------------

// What the message area holds when "문자 전송" is pressed.
struct SendInput
{
    Recipients recipients;      // of the ticked rows, in grid order
    QString text;               // CR LF form
    QString classLabel;         // lblSMS_LMS
    QString groupText;          // lblInfo
    int couponIndex = 0;        // of the coupon list; 0: none
    QStringList couponNums;     // the numbers of the listed coupons, item i + 1 for entry i
    QString couponText;         // lbl쿠폰내용
};

// What the window does on the way: the count of the recipients, the wait picture.
struct SendHooks
{
    std::function<void(int count)> showCount;
    std::function<void()> showWait;
    std::function<void()> hideWait;
};

// Checks the recipients, the text and the remaining points of the shop of login, asks, and makes
// the one request;
// every outcome ends with its message box. True after "성공!". Nothing of the input is touched,
// so the same message can be sent again.
bool Send_문자(const LoginValues& login, const SendInput& input, const SendHooks& hooks);

} // namespace tn::statistics
