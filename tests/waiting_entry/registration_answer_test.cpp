#include "waiting_entry/registration_requests.h"

#include <gtest/gtest.h>

using namespace tn;

TEST(RegistrationAnswer, OnlyA200AnswerCountsAsRegisteredOrAlreadyWaiting)
{
    const struct {
        const char* answer;
        int status;
        RegistrationResult result;
        bool sent = true; // the request went out
    } cases[] = {
        {"등록 성공", 200, RegistrationResult::Registered},
        {"이미 신청된 번호", 200, RegistrationResult::AlreadyWaiting},
        {"실패", 200, RegistrationResult::Failed},
        {"", 200, RegistrationResult::Failed},
        // An error page after a PHP fault may still hold the word: whether the party was
        // registered is not known, and neither after a request that went out unanswered.
        {"<html>등록 성공<br>Fatal error</html>", 500, RegistrationResult::Unknown},
        {"<html>이미 처리됨</html>", 502, RegistrationResult::Unknown},
        {"", 0, RegistrationResult::Unknown},
        {"", 0, RegistrationResult::Failed, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readRegistrationAnswer({QString::fromUtf8(c.answer), c.status, {}, TransportFault::None, c.sent}), c.result)
            << c.answer << " " << c.status;
}
