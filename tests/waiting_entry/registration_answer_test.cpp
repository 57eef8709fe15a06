#include "waiting_entry/registration_requests.h"

#include <gtest/gtest.h>

using namespace tn;

TEST(RegistrationAnswer, OnlyA200AnswerCountsAsRegisteredOrAlreadyWaiting)
{
    const struct {
        const char* answer;
        int status;
        RegistrationResult result;
    } cases[] = {
        {"등록 성공", 200, RegistrationResult::Registered},
        {"이미 신청된 번호", 200, RegistrationResult::AlreadyWaiting},
        {"실패", 200, RegistrationResult::Failed},
        {"", 200, RegistrationResult::Failed},
        // An error page after a PHP fault may still hold the word: it is no registration.
        {"<html>등록 성공<br>Fatal error</html>", 500, RegistrationResult::Failed},
        {"<html>이미 처리됨</html>", 502, RegistrationResult::Failed},
        {"", 0, RegistrationResult::Failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readRegistrationAnswer({QString::fromUtf8(c.answer), c.status}), c.result) << c.answer << " " << c.status;
}
