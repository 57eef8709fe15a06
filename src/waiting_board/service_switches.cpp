/*
 * Turns the reception switches into form posts and reads two of them back from the function check.
 * A press goes through toggle, which flips the value held in OnOff, has save post it, and flips it
 * back unless the write is Done. Loading goes through the free function readFunctionState, which
 * touches no member, and loadFunctionState copies its result in. The busy callback is optional and
 * brackets each request with true and false.
 */
#include "waiting_board/service_switches.h"

#include "foundation/text/conversions.h"
#include "foundation/message_box.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/service/server_answer.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"

namespace tn {

// Index 2 has its own address and a yes/no value; the other branch sends a name and a state. Index
// 1 switched off gives CheckT1=Wait2 and CheckT2=OFF.
SwitchSaveRequest switchSaveRequest(const LoginValues& login, int index, bool on)
{
    SwitchSaveRequest request;
    request.body = FormBody::withLogin(login);
    if (index == 2) {
        request.path = QStringLiteral("/program/waitsaveDirect.php");
        request.body.add(QStringLiteral("WaitDirectin"), yesNo(on));
    } else {
        request.path = QStringLiteral("/Admin/functionedit.php");
        request.body.add(QStringLiteral("CheckT1"), index == 0 ? QStringLiteral("Wait") : QStringLiteral("Wait2"))
            .add(QStringLiteral("CheckT2"), on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    return request;
}

std::optional<std::array<bool, 2>> readReceptionSwitches(const QString& answer)
{
    if (!answer.contains(QStringLiteral("zzimYN")))
        return std::nullopt;
    return std::array<bool, 2> {ServerToken(answer, u"WaitYN") == QStringLiteral("Y"),
                                ServerToken(answer, u"WaitYN2") == QStringLiteral("Y")};
}

bool readViewWaitType()
{
    // The number is stored inverted: 0 reads as true, as does a missing key through the default of
    // 0, and any other number reads as false. writeViewWaitType must keep the same mapping.
    return gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), 0) == 0;
}

void writeViewWaitType(bool threeLists)
{
    gCfg.WriteValue(QStringLiteral("Set"), QStringLiteral("ViewWaitTypeA"), threeLists ? 0 : 1);
}

QString switchSaveFailedText()
{
    return QStringLiteral("저장실패, 잠시후 다시 이용해주세요.");
}

Loaded<std::array<bool, 2>> readFunctionState(const LoginValues& login, const std::atomic<bool>* cancel)
{
    const QString procedure = QStringLiteral("Load_기능상태");
    const ServiceAnswer answer =
        postAndLog(login, procedure, QStringLiteral("/Admin/functioncheck.php"),
                   FormBody::withCredentials(login.LoginID, login.LoginPW), QStringLiteral("_WinHttp"), cancel);
    // Only an answer that came back is data: an error page may hold the values of another time.
    const auto switches = readReceptionSwitches(answer.text);
    // The missing marker also counts as not loaded, which is what makes the dereference below
    // valid.
    if (const Loaded<void> came = answer.loaded({}, switches.has_value()); !came)
        return notLoaded(procedure, came.error());
    return *switches;
}

Loaded<void> ServiceSwitches::loadFunctionState(const LoginValues& login)
{
    ViewWaitType = readViewWaitType();
    if (busy)
        busy(true);
    const Loaded<std::array<bool, 2>> switches = readFunctionState(login);
    if (busy)
        busy(false);
    if (!switches)
        return std::unexpected(switches.error());
    // The answer covers only these two, so OnOff[2] keeps the value it had.
    OnOff[0] = (*switches)[0];
    OnOff[1] = (*switches)[1];
    return {};
}

WriteOutcome ServiceSwitches::save(const LoginValues& login, int index)
{
    // The value sent is the one already in OnOff, so toggle must flip it before calling.
    const SwitchSaveRequest request = switchSaveRequest(login, index, OnOff[size_t(index)]);
    if (busy)
        busy(true);
    const WriteOutcome written = postWrite(login, QStringLiteral("Save_OnOff"), request.path, request.body);
    if (busy)
        busy(false);
    return written;
}

bool ServiceSwitches::toggle(const LoginValues& login, int index)
{
    // save indexes OnOff without a check of its own, so the range is settled here.
    if (index < 0 || index >= kSwitchCount)
        return false;
    bool& value = OnOff[size_t(index)];
    value = !value;
    const WriteOutcome written = save(login, index);
    if (written == WriteOutcome::Done)
        return true;
    value = !value;
    // Unknown: the board reads the switches again after the press, and shows what was kept.
    MsgBox::show(written == WriteOutcome::Unknown ? writeUnknownMessage() : switchSaveFailedText());
    return false;
}

} // namespace tn
