#pragma once

#include "foundation/service/form_body.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tn::coupons {

// ---- SNS events ------------------------------------------------------------------------------

// The tokens of "/program/SNSLoading.php"; nothing for a token the answer lacks.
struct SnsEventRecord
{
    std::optional<QString> snsName, eventName, gift, giftText, keyWord, howT, etcT, howT2, urlYN, use;
};
SnsEventRecord readSnsEvent(const QString& answer);

// The cells of columns 1 to 3 of the event grid for one record of "/vbPHP/SNSLoad.php".
QStringList snsEventGridRow(QByteArrayView record);

// What the event editor writes. The texts of the multi-line boxes come with CR LF breaks.
struct SnsEventWrite
{
    QString snsName, eventName, gift, giftText, keyWord, howT, etcT, howT2;
    bool urlUsed = false;
    bool running = true;
};

// "/program/SNSOrder.php" (no number) or "/program/SNSOrderEdit.php" ("numt" and "URLYN" first).
FormBody snsEventWriteBody(const LoginValues& login, const SnsEventWrite& event, const std::optional<QString>& numt = {});

// ---- SNS applications ----------------------------------------------------------------------

// The state text of a state code: "S" 대기, "Y" 진행중, "F" 처리완료, "N" 채택거부, others "".
QString applicationStateText(const QString& yn);

// "regdate" as the list shows it: from its third character on, each blank a line break.
QString applicationDateText(const QString& regdate);

// The cells of columns 1 to 7 of the application grid for one "<menuvlr>" record.
QStringList applicationGridRow(QByteArrayView record);

// The tokens of "/Admin/snsstateLoad.php"; "" for a token the answer lacks.
struct ApplicationRecord
{
    QString yn, gift, giftText, comment, finish, numm, name, phone, etc, url;
};
ApplicationRecord readApplication(const QString& answer);

// The completion frame of an application in progress, by its gift kind.
struct CompletionFrame
{
    QString title;       // the caption of lbl완료제목
    bool points = false; // the points box and its caption show
};
std::optional<CompletionFrame> completionFrameFor(const QString& gift);

// A state change by its kind ("처리", "거절" or the two letters of a completion title).
QString checkPointFor(const QString& kind);  // "포인트", "쿠폰", "현금", "선물" or ""
QString newStateFor(const QString& kind);    // "Y", "N" or "F"

// The body of "/Admin/SNSstatechangeYN.php".
FormBody applicationStateBody(const LoginValues& login, const QString& snsnum, const QString& mnum, const QString& comment,
                              const QString& points, const QString& kind);

} // namespace tn::coupons
