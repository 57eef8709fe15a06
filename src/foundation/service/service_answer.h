#pragma once

#include <QString>

namespace tn {

// One answer of the shop's service as the transport got it. The answer judges itself, so that
// no caller spells the rule again:
//
//   const ServiceAnswer answer = postAndLog(...);
//   if (!answer.writeSucceeded()) { show the window's failure message, keep what was typed }
struct ServiceAnswer
{
    QString text {};
    int status = 0;     // the HTTP status; 0 when nothing came back at all
    QString failure {}; // when nothing came back: the transport's reason (certificate, name, connection)

    // A status line came back (whatever the status).
    bool answered() const { return status != 0; }
    // A write (or the login) succeeded: a 200 answer that holds "성공". An error page that
    // happens to contain the word is no success.
    bool writeSucceeded() const;
    // A write whose endpoint names no success word: a 200 answer with something in it that is
    // neither a refusal nor a server error text. An error page, an empty answer or none is a failure.
    bool writeAnswered() const;
    // A load came back: a 200 answer with something in it that is neither a refusal nor a server
    // error text (a PHP "<b>Warning</b>:" and its kin, printed in place of the data). Anything
    // else is "not loaded": the window keeps what it showed, says so, and saves nothing from it.
    bool loaded() const;
    // A load that came back holding the marker its answer always carries ("toptext", "num[").
    // A load whose "nothing there" answer lacks the marker names that answer where it reads it.
    bool loadedWith(QStringView marker) const;
    // The answer is a server's error page or error line rather than data.
    bool serverError() const;
    // The service said no: a 200 answer that holds "실패" and no "성공".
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
    // came back: a 200 answer. Its text is empty; what the body held is the reader's to judge.
    bool streamLoaded() const;
};

} // namespace tn
