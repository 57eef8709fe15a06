#pragma once

#include <QString>

#include <expected>

namespace tn {

// What every load of the shop's service gives: the value it read, or the reason it read none
// ("HTTP 500", "서버 오류", "서비스가 거절함", ...). A window shows its own failure message and
// keeps what it showed; the reason goes to the log.
//
//   Loaded<MessagePage> page = loadMessagePage(period, 1);
//   if (!page) { show the window's message; return; }
//   fill(*page);
template <class T>
using Loaded = std::expected<T, QString>;

// The failure a load returns, after writing it once to the main log:
// "procedure() ... " + what + "불러오지 못했습니다. (" + reason + ")". what names the data when
// the procedure's name does not ("남은 문자를 ").
//
//   if (const Loaded<void> came = answer.loaded({u"<totalrow>"}); !came)
//       return notLoaded(QStringLiteral("Load_문자내역"), came.error());
std::unexpected<QString> notLoaded(const QString& procedure, const QString& reason, const QString& what = {});

} // namespace tn
