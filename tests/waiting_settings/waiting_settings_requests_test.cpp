/*
 * Exercises loading and saving of four groups of settings: waiting options, opening hours, notice
 * settings and message templates, plus one value written to the configuration file. Most tests
 * save or load through a seeded service and compare the result with a later load, the service's
 * own state or the requests it recorded. A parameterised suite repeats all the saves and loads
 * under each transport or service fault and expects none to pass as successful.
 */
#include "waiting_settings/waiting_settings_requests.h"

#include "foundation/settings/cfg_store.h"
#include "shop_service/settings.h"
#include "shop_service/waiting.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonDocument>

using namespace tn;
using namespace tn::settings;

namespace {

class SettingsRequestsTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override
    {
        // The seed holds values in the service's form, which differs from the loaded one: "!줄바꿈!"
        // marks a line break, and hours and minutes are strings, with a closing hour that may run
        // past 24.
        return QJsonDocument::fromJson(R"({
            "waiting": {"settings": {"waitText": "첫 줄!줄바꿈!둘째 줄", "persontype": "1"},
                        "functions": {"opentime": "9", "closetime": "26", "opentimeM": "30", "closetimeM": "00"}},
            "settings": {"smskakaoSetting": "WC_1[Y]WC_1WC_2[N]WC_2", "smskakaoSettingText": "그대로 & 둔다",
                         "templates": {"웨이팅접수": {"top": "접수 머리", "bottom": "접수 꼬리"}}}})")
            .object();
    }

    // Keeps the order in which the service recorded the requests, so a comparison also catches an
    // extra, missing or reordered one.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const shop::Request& request : m_service->requests())
            out.push_back(request.path);
        return out;
    }

    shop::SettingsState settingsState()
    {
        // The lambda returns the state by value, so the copy is made under the lock and the test
        // can read it afterwards without holding it.
        return m_service->withLock([](shop::ShopService& s) { return s.state<shop::SettingsState>(); });
    }
};

// One fault to inject and the outcome expected from it; name becomes the suffix of the generated
// test's name.
struct SaveFault
{
    const char* name;
    shop::Fault fault;
    const char* reason; // what each load gives for it; "" when it is the transport's own
};

// Reuses the seeded fixture and adds only the parameter interface, because the fixture already
// brings in the gtest base class and TestWithParam would add a second one.
class SettingsSaveFaultTest : public SettingsRequestsTest, public ::testing::WithParamInterface<SaveFault>
{
protected:
    // A dropped connection gives the transport's own reason, whatever its words.
    static void expectReason(const QString& given)
    {
        const QString reason = QString::fromUtf8(GetParam().reason);
        if (reason.isEmpty())
            EXPECT_FALSE(given.isEmpty());
        else
            EXPECT_EQ(given, reason);
    }
};

} // namespace

TEST_F(SettingsRequestsTest, EachLoadReadsItsSectionFromTheService)
{
    WaitingOptions shown;
    shown.gpsMetres = QStringLiteral("kept");
    const Loaded<WaitingOptions> options = loadWaitingOptions(session().login(), shown);
    ASSERT_EQ(test::reasonOf(options), QString());
    EXPECT_EQ(options->waitText, QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_EQ(options->personType, 1);

    // Minutes load as tens: the seeded "30" becomes 3 and "00" becomes 0, while hours stay as they
    // are, so 26 is not wrapped to 2.
    EXPECT_EQ(test::valueOf(loadOpeningHours(session().login(), {})), (OpeningHours{false, 9, 3, 26, 0}));

    const Loaded<NoticeSettings> kept = loadNoticeSettings(session().login());
    ASSERT_EQ(test::reasonOf(kept), QString());
    EXPECT_EQ(kept->setting, QStringLiteral("WC_1[Y]WC_1WC_2[N]WC_2"));
    EXPECT_EQ(kept->settingText, QStringLiteral("그대로 & 둔다"));

    EXPECT_EQ(test::valueOf(loadTemplate(session().login(), QStringLiteral("웨이팅접수"))),
              (MessageTemplate{QStringLiteral("접수 머리"), QStringLiteral("접수 꼬리")}));

    // Each of the four loads makes exactly one request, listed here in call order.
    EXPECT_EQ(paths(), (std::vector<std::string>{"/program/waitloading.php", "/Admin/functioncheck.php",
                                                 "/program/checkkakaosms.php", "/program/shopkakaotemplateLoad.php"}));
    // The template's name travels as the value of this field, so it has to come through with its
    // Korean text intact.
    EXPECT_EQ(requestsTo("/program/shopkakaotemplateLoad.php").at(0).field(QStringLiteral("typetext2")),
              QStringLiteral("웨이팅접수"));
}

TEST_F(SettingsRequestsTest, WhatASaveSendsTheNextLoadReadsBack)
{
    // The save starts from loaded options, so the fields not changed below go back with the values
    // the service gave.
    Loaded<WaitingOptions> options = loadWaitingOptions(session().login(), {});
    ASSERT_EQ(test::reasonOf(options), QString());
    // Characters with a meaning in form encoding: unescaped, the ampersand would end the field,
    // the plus would turn into a space and the percent sign would start an escape.
    options->waitScm = QStringLiteral("감사 & 환영 + 100%");
    options->seatAssignment = true;
    ASSERT_EQ(saveWaitingOptions(session().login(), *options), WriteOutcome::Done);
    const Loaded<WaitingOptions> again = loadWaitingOptions(session().login(), {});
    ASSERT_EQ(test::reasonOf(again), QString());
    EXPECT_EQ(again->waitScm, options->waitScm);
    EXPECT_TRUE(again->seatAssignment);

    // Both minute values are non-zero and differ, so swapping opening and closing would show: 1
    // and 5 stand for 10 and 50 minutes.
    ASSERT_EQ(saveOpeningHours(session().login(), {false, 10, 1, 30, 5}), WriteOutcome::Done);
    EXPECT_EQ(test::valueOf(loadOpeningHours(session().login(), {})), (OpeningHours{false, 10, 1, 30, 5}));

    ASSERT_EQ(saveNoticeSettings(session().login(), {QStringLiteral("WC_1[N]WC_1WC_2[Y]WC_2"), QStringLiteral("그대로 & 둔다")}), WriteOutcome::Done);
    // Read from the service's state and not through a load, so an error made alike in saving and
    // loading cannot cancel itself out.
    EXPECT_EQ(settingsState().smskakaoSetting, QStringLiteral("WC_1[N]WC_1WC_2[Y]WC_2"));
    EXPECT_EQ(settingsState().smskakaoSettingText, QStringLiteral("그대로 & 둔다"));

    // This template is not in the seed, so what loads can only come from the save; its line break
    // must survive the round trip.
    ASSERT_EQ(saveTemplate(session().login(), QStringLiteral("웨이팅호출"), {QStringLiteral("첫 줄\n둘째 줄"), QStringLiteral("꼬리")}), WriteOutcome::Done);
    EXPECT_EQ(test::valueOf(loadTemplate(session().login(), QStringLiteral("웨이팅호출"))),
              (MessageTemplate{QStringLiteral("첫 줄\n둘째 줄"), QStringLiteral("꼬리")}));
}

// A template that says "실패" is a template: it loads with the word.
TEST_F(SettingsRequestsTest, ATemplateThatSaysFailedLoads)
{
    // The same word inside a result element is a refusal, as a case further down shows, so a
    // loader that merely searched the answer for it would reject this text.
    ASSERT_EQ(saveTemplate(session().login(), QStringLiteral("웨이팅호출"), {QStringLiteral("연락 실패 시 순서가 넘어갑니다"), QString()}), WriteOutcome::Done);
    const Loaded<MessageTemplate> texts = loadTemplate(session().login(), QStringLiteral("웨이팅호출"));
    ASSERT_EQ(test::reasonOf(texts), QString());
    EXPECT_EQ(texts->header, QStringLiteral("연락 실패 시 순서가 넘어갑니다"));
}

// The two loads read over a copy of what is shown: a token the answer leaves out keeps its
// shown value, and an answer that holds none gives the reason, not what is shown.
TEST_F(SettingsRequestsTest, OptionsAndHoursReadOverWhatIsShown)
{
    WaitingOptions shownOptions;
    shownOptions.waitText = QStringLiteral("보인 글");
    shownOptions.gpsMetres = QStringLiteral("300");
    const OpeningHours shownHours{false, 4, 1, 20, 2};
    // Expected results start as copies of what is shown, and only the field named in the answer
    // changes: gpsMetres stays "300", and the hours go from {false, 4, 1, 20, 2} to {false, 10, 1,
    // 20, 2}.
    WaitingOptions newText = shownOptions;
    newText.waitText = QStringLiteral("새 글");
    OpeningHours opensAtTen = shownHours;
    opensAtTen.openHour = 10;
    // A case has either values and an empty reason, or no values and a reason; nullopt matches a
    // load that gave nothing.
    const struct
    {
        const char* answer;
        std::optional<WaitingOptions> options;
        std::optional<OpeningHours> hours;
        const char* reason;
    } cases[] = {{"waitText[새 글]waitText opentime[10]opentime", newText, opensAtTen, ""},
                 {"알 수 없는 답", std::nullopt, std::nullopt, "자료 없음"},
                 {"<result>실패</result>", std::nullopt, std::nullopt, "서비스가 거절함"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::string answer = c.answer;
        for (const char* path : {"/program/waitloading.php", "/Admin/functioncheck.php"})
            m_service->on(path, [answer](const shop::Request&) { return answer; });
        const Loaded<WaitingOptions> options = loadWaitingOptions(session().login(), shownOptions);
        EXPECT_EQ(test::valueOf(options), c.options);
        EXPECT_EQ(test::reasonOf(options), QString::fromUtf8(c.reason));
        const Loaded<OpeningHours> hours = loadOpeningHours(session().login(), shownHours);
        EXPECT_EQ(test::valueOf(hours), c.hours);
        EXPECT_EQ(test::reasonOf(hours), QString::fromUtf8(c.reason));
    }
}

TEST_F(SettingsRequestsTest, TheReceptionTypeGoesToTheConfigurationFile)
{
    WaitingOptions options;
    options.seatAssignment = true;
    writeReceptionType(options);
    // The default is an empty string, so a key that was never written fails the comparison.
    // Writing Y and then N also shows that the second write replaces the first.
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QString()), QStringLiteral("Y"));
    options.seatAssignment = false;
    writeReceptionType(options);
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QString()), QStringLiteral("N"));
}

TEST_P(SettingsSaveFaultTest, NoSaveIsTakenForConfirmedAndNoLoadForLoaded)
{
    // Set for "*" and not for one path, so all the saves and loads below meet the same fault.
    m_service->setFault("*", GetParam().fault);
    // Only Done is ruled out, since the faults need not all lead to the same other outcome.
    EXPECT_NE(saveWaitingOptions(session().login(), {}), WriteOutcome::Done);
    EXPECT_NE(saveOpeningHours(session().login(), {}), WriteOutcome::Done);
    EXPECT_NE(saveNoticeSettings(session().login(), {}), WriteOutcome::Done);
    EXPECT_NE(saveTemplate(session().login(), QStringLiteral("웨이팅접수"), {}), WriteOutcome::Done);
    WaitingOptions options;
    options.waitText = QStringLiteral("typed");
    const Loaded<WaitingOptions> readOptions = loadWaitingOptions(session().login(), options);
    EXPECT_FALSE(readOptions);
    expectReason(test::reasonOf(readOptions));
    // A failed load must leave the caller's values alone, so text typed in a window is not lost.
    EXPECT_EQ(options.waitText, QStringLiteral("typed"));
    const OpeningHours hours{false, 4, 0, 0, 0};
    const Loaded<OpeningHours> readHours = loadOpeningHours(session().login(), hours);
    EXPECT_FALSE(readHours);
    expectReason(test::reasonOf(readHours));
    EXPECT_EQ(hours.openHour, 4);
    const Loaded<NoticeSettings> kept = loadNoticeSettings(session().login());
    EXPECT_FALSE(kept);
    expectReason(test::reasonOf(kept));
    const Loaded<MessageTemplate> texts = loadTemplate(session().login(), QStringLiteral("웨이팅접수"));
    EXPECT_FALSE(texts);
    expectReason(test::reasonOf(texts));
}

// The last case sends a proper answer under status 500: the status has to decide before the body
// is read, or the load would succeed. The names may hold only letters, digits and underscores and
// must be unique, as gtest builds test names from them.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsSaveFaultTest,
                         ::testing::Values(SaveFault{"emptyAnswer", shop::Fault::EmptyBody, "빈 응답"},
                                           SaveFault{"droppedConnection", shop::Fault::Drop, ""},
                                           SaveFault{"refusal", shop::Fault::Refusal, "서비스가 거절함"},
                                           SaveFault{"errorPage", shop::Fault::Status500, "HTTP 500"},
                                           SaveFault{"errorPageHoldingTheAnswer", shop::Fault::Status500WithAnswer,
                                                     "HTTP 500"}),
                         [](const ::testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });
