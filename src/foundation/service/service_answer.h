#pragma once

#include "foundation/service/loaded.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

namespace tn {

// The marks of a load's own data: the tag of its records or the tokens it is read for. An answer
// that holds one of them holds the data, whatever words the data holds ("연락 실패 - 노쇼").
// Each load names its marks once, where it reads its answer.
using DataMarks = QList<QStringView>;

// What became of a write, as far as the counter can know. Every window reads this one result
// (from writes.h's postWrite, or writeOutcome below) and says one of three things.
enum class WriteOutcome
{
    Done,    // the service said it did the work
    Refused, // the service refused it (a refusal, a 4xx, an error page on which no work was done),
             // or the request never reached it: nothing was done, what was typed stays
    Unknown, // the request went out and no status came back (a time-out or a dropped connection
             // after sending, a logout or the end that cut it), or a 5xx came: it may have been
             // done, so the window reloads what it shows instead of asking for it again
};

// What proves a write done.
enum class WriteProof
{
    SuccessWord, // a 200 answer that holds "성공"
    AnyAnswer,   // an endpoint that names no success word: a 200 answer with something in it that
                 // is neither a refusal ("실패" and no "성공") nor a server's error text
};

// One answer of the shop's service as the transport got it. The answer judges itself, so that
// no caller spells the rule again:
//
//   const ServiceAnswer answer = postAndLog(...);
//   switch (answer.writeOutcome()) { ... }
// Why nothing came back, as far as the user is concerned.
enum class TransportFault
{
    None,               // a status line came back
    Unreached,          // no name, no connection, no handshake, a time-out, a cancel
    CertificateRefused, // the service's certificate could not be verified
    PlainHttpAnswer,    // the host answered the TLS hello in plain HTTP: reached, but speaks no HTTPS there
    LibraryMissing,     // libcurl could not be opened: no request can be made at all
};

// The form a caller takes an answer's body in: the text, or the UTF-8 as it came (ServiceAnswer::bytes).
enum class AnswerForm
{
    Text,
    Utf8,
};

struct ServiceAnswer
{
    QString text {};
    int status = 0;     // the HTTP status; 0 when nothing came back at all
    QString failure {}; // when nothing came back: the transport's reason (certificate, name, connection)
    TransportFault fault = TransportFault::None; // when nothing came back: its kind
    // The request went out, whole or in part (always so when a status came back): the service
    // may have acted on it.
    bool sent = false;
    // The answer's UTF-8 as it came, for a load asked for in that form (AnswerForm::Utf8: a list
    // read from its bytes, without a text of the whole answer); its text is then not made and
    // stays empty. The judgements below read whichever the answer holds.
    QByteArray bytes {};

    // A status line came back (whatever the status).
    bool answered() const { return status != 0; }

    // ---- Writes: what the service did with what was sent ----

    // Done, refused or unknown, the proof of done being proof's.
    WriteOutcome writeOutcome(WriteProof proof = WriteProof::SuccessWord) const;
    // The request went out and nothing tells what became of it: no status came back, or the
    // server's 5xx (a gateway that stopped waiting for the script, a script that died after its
    // work). Such a write is unknown, whatever its proof.
    bool unconfirmed() const;

    // A write (or the login) succeeded: a 200 answer that holds "성공". An error page that
    // happens to contain the word is no success.
    bool writeSucceeded() const;
    // A write whose endpoint names no success word: a 200 answer with something in it that is
    // neither a refusal ("실패" and no "성공") nor a server error text. An error page, an empty
    // answer or none is a failure.
    bool writeAnswered() const;
    // The service said word: a 200 answer whose text holds it, whatever else it holds. For the
    // words of an outcome other than success ("이미", "초과") and for markers read as they stand.
    bool says(QStringView word) const;
    // An answer that confirms nothing: none came back, or a 200 answer holding only blanks. The
    // service may or may not have done what was asked.
    bool confirmsNothing() const;

    // ---- Loads: whether the answer holds the data asked for, or why not ----
    //
    // The reason of a failure is one of: the transport's own (nothing came back), "HTTP " and the
    // status, "빈 응답", "서버 오류" (a PHP "<b>Warning</b>:" and its kin printed in place of
    // the data), "서비스가 거절함" ("실패" and none of the load's marks), "자료 없음" (the
    // reader found nothing). A load that failed keeps nothing of the answer: the window keeps
    // what it showed, says so, and saves nothing from it.

    // A load: a 200 answer with something in it, no server error text, no refusal of the load,
    // and the data its reader found. The load's data are its marks; a load that names none is
    // read for what its reader found (dataFound), so that a "실패" inside a found record is data.
    //   if (const Loaded<void> came = answer.loaded({u"toptext", u"bottomtext"}); !came) ...
    //   const CouponRecord coupon = readCouponRecord(answer.text);
    //   if (const Loaded<void> came = answer.loaded({}, coupon.couponname.has_value()); !came) ...
    Loaded<void> loaded(const DataMarks& data, bool dataFound = true) const;
    // A list load: as loaded(), and a 200 answer with nothing in it is the list with nothing in
    // it (the service sends no record and no word for an empty list).
    Loaded<void> listLoaded(const DataMarks& data, bool recordsFound = true) const;
    // A load whose body went to a reader as it arrived (a list too long to keep as one text): a
    // 200 answer in which the reader found its data. The text is only the answer's head.
    Loaded<void> streamLoaded(bool dataFound) const;

    // A PHP "<b>Warning</b>:" and its kin printed in the answer: the page broke off, before or
    // after its work.
    bool serverError() const;

    // Whether the answer holds word anywhere, in whichever form it came (whatever its status).
    bool holds(QStringView word) const;

private:
    // Nothing came in the answer's body.
    bool emptyBody() const { return text.isEmpty() && bytes.isEmpty(); }
    // The reason of an answer that is no 200: the transport's, or the status.
    QString unansweredReason() const;
    bool refusedLoad(const DataMarks& data, bool dataFound) const;
};

} // namespace tn
