#pragma once

#include "foundation/service/form_body.h"

#include <QString>

namespace tn::settings {

// The twenty waiting options as the page's controls hold them. Multi-line texts use "\n" as
// the boxes do; check boxes hold what they show (two of them are inverted on the wire).
struct WaitingOptions
{
    QString waitText;          // txt웨이팅안내
    QString waitScm;           // txt접수완료안내
    int personType = 0;        // cob인원구분: 총인원, 남녀, 대/소인
    QString waitNoShow;        // txt노쇼한계
    QString waitMinute;        // txt팀당
    bool seatAssignment = false; // opt접수유형_좌석배정_계산하기 (else opt접수유형_웨이팅접수)
    bool gps = false;          // chkGPS사용
    QString gpsMetres;         // txtGPS적용거리
    bool tabletSkip = false;   // chk테블릿_웨이팅_접수버튼_스킵
    bool personUse = false;    // chk인원사용 (on: waitnotpersonuseYN "N")
    bool hide010 = false;      // chk접수010X
    bool autoAlarm = false;    // chk자동알림
    QString autoAlarmTeams;    // txt자동알림
    bool onSite = false;       // chk현장접수
    bool app = false;          // chk어플접수
    bool masking = false;      // chk폰번호_마스킹 (on: WaitMaskingYN "N")
    QString orderChangeTeams;  // txt주문변경
    QString tableCount;        // txt합석표시
    bool tableCountShown = false; // chk합석선택
    bool menuRequired = false; // chk메뉴선택

    bool operator==(const WaitingOptions&) const = default;
};

// Puts the tokens of a "/program/waitloading.php" answer into options. Each token on its own:
// a missing one leaves its value as it was, and a person type other than 0, 1 or 2 leaves the
// list. True when the answer held at least one of the twenty tokens.
bool readWaitingOptions(const QString& answer, WaitingOptions& options);

// The body of "/program/waitsave.php": the login, then the twenty pairs in the service's order.
FormBody waitSaveBody(const LoginValues& login, const WaitingOptions& options);

// The reception type as the waiting board and the entry windows read it from Set/WaittingTableYN.
QString receptionTypeFlag(const WaitingOptions& options);

// Line breaks of the boxes and the service's line-break token.
QString lineBreaksFromService(const QString& text);
QString lineBreaksToService(const QString& text);

} // namespace tn::settings
