#include "waiting_settings/waiting_settings_requests.h"

#include "foundation/settings/cfg_store.h"
#include "shop_service/settings.h"
#include "shop_service/waiting.h"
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
        return QJsonDocument::fromJson(R"({
            "waiting": {"settings": {"waitText": "첫 줄!줄바꿈!둘째 줄", "persontype": "1"},
                        "functions": {"opentime": "9", "closetime": "26", "opentimeM": "30", "closetimeM": "00"}},
            "settings": {"smskakaoSetting": "WC_1[Y]WC_1WC_2[N]WC_2", "smskakaoSettingText": "그대로 & 둔다",
                         "templates": {"웨이팅접수": {"top": "접수 머리", "bottom": "접수 꼬리"}}}})")
            .object();
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const shop::Request& request : m_service->requests())
            out.push_back(request.path);
        return out;
    }

    shop::SettingsState settingsState()
    {
        return m_service->withLock([](shop::ShopService& s) { return s.state<shop::SettingsState>(); });
    }
};

struct SaveFault
{
    const char* name;
    shop::Fault fault;
};

class SettingsSaveFaultTest : public SettingsRequestsTest, public ::testing::WithParamInterface<SaveFault>
{
};

} // namespace

TEST_F(SettingsRequestsTest, EachLoadReadsItsSectionFromTheService)
{
    WaitingOptions options;
    options.gpsMetres = QStringLiteral("kept");
    ASSERT_TRUE(loadWaitingOptions(options));
    EXPECT_EQ(options.waitText, QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_EQ(options.personType, 1);

    OpeningHours hours;
    ASSERT_TRUE(loadOpeningHours(hours));
    EXPECT_EQ(hours, (OpeningHours{false, 9, 3, 26, 0}));

    const std::optional<NoticeSettings> kept = loadNoticeSettings();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->setting, QStringLiteral("WC_1[Y]WC_1WC_2[N]WC_2"));
    EXPECT_EQ(kept->settingText, QStringLiteral("그대로 & 둔다"));

    const TemplateLoad load = loadTemplate(QStringLiteral("웨이팅접수"));
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.texts.header, QStringLiteral("접수 머리"));
    EXPECT_EQ(load.texts.footer, QStringLiteral("접수 꼬리"));

    EXPECT_EQ(paths(), (std::vector<std::string>{"/program/waitloading.php", "/Admin/functioncheck.php",
                                                 "/program/checkkakaosms.php", "/program/shopkakaotemplateLoad.php"}));
    EXPECT_EQ(requestsTo("/program/shopkakaotemplateLoad.php").at(0).field(QStringLiteral("typetext2")),
              QStringLiteral("웨이팅접수"));
}

TEST_F(SettingsRequestsTest, WhatASaveSendsTheNextLoadReadsBack)
{
    WaitingOptions options;
    ASSERT_TRUE(loadWaitingOptions(options));
    options.waitScm = QStringLiteral("감사 & 환영 + 100%");
    options.seatAssignment = true;
    ASSERT_TRUE(saveWaitingOptions(options));
    WaitingOptions again;
    ASSERT_TRUE(loadWaitingOptions(again));
    EXPECT_EQ(again.waitScm, options.waitScm);
    EXPECT_TRUE(again.seatAssignment);

    ASSERT_TRUE(saveOpeningHours({false, 10, 1, 30, 5}));
    OpeningHours hours;
    ASSERT_TRUE(loadOpeningHours(hours));
    EXPECT_EQ(hours, (OpeningHours{false, 10, 1, 30, 5}));

    ASSERT_TRUE(saveNoticeSettings({QStringLiteral("WC_1[N]WC_1WC_2[Y]WC_2"), QStringLiteral("그대로 & 둔다")}));
    EXPECT_EQ(settingsState().smskakaoSetting, QStringLiteral("WC_1[N]WC_1WC_2[Y]WC_2"));
    EXPECT_EQ(settingsState().smskakaoSettingText, QStringLiteral("그대로 & 둔다"));

    ASSERT_TRUE(saveTemplate(QStringLiteral("웨이팅호출"), {QStringLiteral("첫 줄\n둘째 줄"), QStringLiteral("꼬리")}));
    const TemplateLoad load = loadTemplate(QStringLiteral("웨이팅호출"));
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.texts.header, QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_EQ(load.texts.footer, QStringLiteral("꼬리"));
}

// A template that says "실패" is a template: it loads with the word.
TEST_F(SettingsRequestsTest, ATemplateThatSaysFailedLoads)
{
    ASSERT_TRUE(saveTemplate(QStringLiteral("웨이팅호출"), {QStringLiteral("연락 실패 시 순서가 넘어갑니다"), QString()}));
    const TemplateLoad load = loadTemplate(QStringLiteral("웨이팅호출"));
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.texts.header, QStringLiteral("연락 실패 시 순서가 넘어갑니다"));
}

TEST_F(SettingsRequestsTest, TheReceptionTypeGoesToTheConfigurationFile)
{
    WaitingOptions options;
    options.seatAssignment = true;
    writeReceptionType(options);
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QString()), QStringLiteral("Y"));
    options.seatAssignment = false;
    writeReceptionType(options);
    EXPECT_EQ(gCfg.ReadValue(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), QString()), QStringLiteral("N"));
}

TEST_P(SettingsSaveFaultTest, NoSaveIsTakenForConfirmedAndNoLoadForLoaded)
{
    m_service->setFault("*", GetParam().fault);
    EXPECT_FALSE(saveWaitingOptions({}));
    EXPECT_FALSE(saveOpeningHours({}));
    EXPECT_FALSE(saveNoticeSettings({}));
    EXPECT_FALSE(saveTemplate(QStringLiteral("웨이팅접수"), {}));
    WaitingOptions options;
    options.waitText = QStringLiteral("typed");
    EXPECT_FALSE(loadWaitingOptions(options));
    EXPECT_EQ(options.waitText, QStringLiteral("typed"));
    OpeningHours hours{false, 4, 0, 0, 0};
    EXPECT_FALSE(loadOpeningHours(hours));
    EXPECT_EQ(hours.openHour, 4);
    EXPECT_FALSE(loadNoticeSettings());
    EXPECT_FALSE(loadTemplate(QStringLiteral("웨이팅접수")).loaded);
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsSaveFaultTest,
                         ::testing::Values(SaveFault{"emptyAnswer", shop::Fault::EmptyBody},
                                           SaveFault{"droppedConnection", shop::Fault::Drop},
                                           SaveFault{"refusal", shop::Fault::Refusal},
                                           SaveFault{"errorPage", shop::Fault::Status500},
                                           SaveFault{"errorPageHoldingTheAnswer", shop::Fault::Status500WithAnswer}),
                         [](const ::testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });
