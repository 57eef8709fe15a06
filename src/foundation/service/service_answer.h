#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tn {

// The marks of a load's own data: the tag of its records or the tokens it is read for. An answer
// that holds one of them holds the data, whatever words the data holds ("연락 실패 - 노쇼").
// Each load names its marks once, where it reads its answer.
using DataMarks = QList<QStringView>;

// One answer of the shop's service as the transport got it. The answer judges itself, so that
// no caller spells the rule again:
//
//   const ServiceAnswer answer = postAndLog(...);
//   if (!answer.writeSucceeded()) { show the window's failure message, keep what was typed }
// Why nothing came back, as far as the user is concerned.
enum class TransportFault
{
    None,               // a status line came back
    Unreached,          // no name, no connection, no handshake, a time-out, a cancel
    CertificateRefused, // the service's certificate could not be verified
    LibraryMissing,     // libcurl could not be opened: no request can be made at all
};

struct ServiceAnswer
{
    QString text {};
    int status = 0;     // the HTTP status; 0 when nothing came back at all
    QString failure {}; // when nothing came back: the transport's reason (certificate, name, connection)
    TransportFault fault = TransportFault::None; // when nothing came back: its kind

    // A status line came back (whatever the status).
    bool answered() const { return status != 0; }
    // A write (or the login) succeeded: a 200 answer that holds "성공". An error page that
    // happens to contain the word is no success.
    bool writeSucceeded() const;
    // A write whose endpoint names no success word: a 200 answer with something in it that is
    // neither a refusal nor a server error text. An error page, an empty answer or none is a failure.
    bool writeAnswered() const;
    // A load came back: a 200 answer with something in it that is neither a server error text (a
    // PHP "<b>Warning</b>:" and its kin, printed in place of the data) nor a refusal of the load
    // (refusedLoad). Anything else is "not loaded": the window keeps what it showed, says so, and
    // saves nothing from it.
    //   if (!answer.loaded({u"toptext", u"bottomtext"})) return std::nullopt;
    bool loaded(const DataMarks& data) const;
    // A list load came back: as loaded(), and a 200 answer with nothing in it is the list with
    // nothing in it (the service sends no record and no word for an empty list).
    //   if (!answer.listLoaded({u"<menuvlrs>"})) return false;
    bool listLoaded(const DataMarks& data) const;
    // A load that came back holding the marker its answer always carries ("YN[", "<text>"): a 200
    // answer that holds it and no server error text.
    bool loadedWith(QStringView marker) const;
    // A load whose reader tells whether its data came (one record, read by its tokens): a 200
    // answer without a server error text in which the reader found the data.
    //   const CouponRecord coupon = readCouponRecord(answer.text);
    //   if (!answer.loadedHolding(coupon.couponname.has_value())) return std::nullopt;
    bool loadedHolding(bool dataFound) const;
    // The answer is a server's error page or error line rather than data.
    bool serverError() const;
    // The service said no to a load: a 200 answer that holds "실패" and none of the load's own
    // data. A "실패" inside a record or a token's value is data.
    bool refusedLoad(const DataMarks& data) const;
    // The service said no to a write: a 200 answer that holds "실패" and no "성공".
    bool refused() const;
    // The service said word: a 200 answer whose text holds it, whatever else it holds. For the
    // words of an outcome other than success ("이미", "초과") and for markers read as they stand.
    bool says(QStringView word) const;
    // The text that came back holds word, whatever the status: an error page that holds it
    // mentions it too.
    bool mentions(QStringView word) const;
    // A 200 answer with nothing in it at all, not even a blank: an empty list sent as the empty
    // text.
    bool answeredEmpty() const;
    // An answer that confirms nothing: none came back, or a 200 answer holding only blanks. The
    // service may or may not have done what was asked.
    bool confirmsNothing() const;
    // A load whose body went to a reader as it arrived (a list too long to keep as one text)
    // came back: a 200 answer. Its text is only the answer's head; what the body held is the
    // reader's to judge, and the head's when the reader found no record.
    bool streamLoaded() const;
};

} // namespace tn
