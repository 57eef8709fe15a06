#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

namespace tn {

struct LoginValues;

// The shop's three reception switches: 0 "현장접수", 1 "앱접수", 2 "바로입장".
constexpr int kSwitchCount = 3;

struct SwitchSaveRequest
{
    QString path;
    FormBody body;
};
// The request that stores switch index with the value on.
SwitchSaveRequest switchSaveRequest(const LoginValues& login, int index, bool on);

// Switches 0 and 1 from the answer of the function check; nothing when the answer is not one
// (it lacks "zzimYN"), so a failed reading never turns a switch off.
std::optional<std::array<bool, 2>> readReceptionSwitches(const QString& answer);

// Reads switches 0 and 1 from the service ("/Admin/functioncheck.php", logged as Load_기능상태)
// with the login values given, a copy the caller took, so that it may run off the window's
// thread; the reason when the answer did not give them. *cancel ends it at once.
Loaded<std::array<bool, 2>> readFunctionState(const LoginValues& login, const std::atomic<bool>* cancel = nullptr);

// The list view kept in the configuration file: true for the three-list view (the default).
bool readViewWaitType();
void writeViewWaitType(bool threeLists);

// The failure message of a refused switch save.
QString switchSaveFailedText();

// The switches as the board holds them, read from and stored on the service.
class ServiceSwitches
{
public:
    std::array<bool, kSwitchCount> OnOff {};
    bool ViewWaitType = true;
    // Called with true before each request and false after it (the board's wait picture).
    std::function<void(bool)> busy;

    // Reads the view choice, then switches 0 and 1 from the service; the reason when the
    // service's answer did not give them, the switches then left as they were.
    Loaded<void> loadFunctionState(const LoginValues& login);
    // Flips a switch and stores it. A save not done puts the switch back as it was, so it never
    // disagrees with its picture, and shows the failure message (refused) or the unknown one
    // (the caller then reads the switches again). True when the service took it.
    bool toggle(const LoginValues& login, int index);

private:
    WriteOutcome save(const LoginValues& login, int index);
};

} // namespace tn
