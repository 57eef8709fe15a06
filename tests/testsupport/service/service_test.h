#pragma once

#include "foundation/session/shop_session.h"
#include "shop_service/shop_service.h"
#include "testsupport/process/program_folder.h"

#include <QJsonObject>

#include <memory>

namespace tn::test {

// The ways a load can fail to come back, for the fault table of a window that saves what it
// loaded: each is tried on a window, which must say so and save nothing from it.
struct LoadFault
{
    const char* name;
    shop::Fault fault;
};
inline constexpr LoadFault kLoadFaults[] = {{"errorPage", shop::Fault::Status500},
                                            {"errorPageHoldingTheAnswer", shop::Fault::Status500WithAnswer},
                                            {"emptyAnswer", shop::Fault::EmptyBody},
                                            {"refusal", shop::Fault::Refusal},
                                            {"serverWarning", shop::Fault::Text},
                                            {"droppedConnection", shop::Fault::Drop}};
// The same for a list load: there the empty answer is the stand-in's own empty list, no fault.
inline constexpr LoadFault kListLoadFaults[] = {{"errorPage", shop::Fault::Status500},
                                                {"errorPageHoldingTheAnswer", shop::Fault::Status500WithAnswer},
                                                {"refusal", shop::Fault::Refusal},
                                                {"serverWarning", shop::Fault::Text},
                                                {"droppedConnection", shop::Fault::Drop}};

// The answers a write must not take for done, for the fault table of a window's save: each is
// tried on a window, which must say the failure and keep what was typed, or, when the write may
// have been done (unknown: a 5xx, a connection dropped after sending), say so and read again
// what it shows. text is what Fault::Text answers: what PHP prints on a 200 in place of the
// page's answer.
struct WriteFault
{
    const char* name;
    shop::Fault fault;
    const char* text = "";
    bool unknown = false;
};
inline constexpr WriteFault kWriteFaults[] = {{"errorPage", shop::Fault::Status500, "", true},
                                              {"emptyAnswer", shop::Fault::EmptyBody},
                                              {"refusal", shop::Fault::Refusal},
                                              {"serverWarning", shop::Fault::Text, shop::kPhpWarningText},
                                              {"serverFatalError", shop::Fault::Text, shop::kPhpFatalErrorText},
                                              {"droppedConnection", shop::Fault::Drop, "", true}};
// Those of them on which the service did no work and says so: refused.
inline constexpr WriteFault kRefusedWriteFaults[] = {{"emptyAnswer", shop::Fault::EmptyBody},
                                                     {"refusal", shop::Fault::Refusal},
                                                     {"serverWarning", shop::Fault::Text, shop::kPhpWarningText},
                                                     {"serverFatalError", shop::Fault::Text, shop::kPhpFatalErrorText}};
// The name of a case of a suite over WriteFaults.
std::string writeFaultName(const ::testing::TestParamInfo<WriteFault>& info);

// A program folder plus the stand-in service running in-process over HTTPS on an ephemeral
// port. Tnhall.cfg names its host and the test CA, and the login values are those of the seed's
// account, as after a successful login.
class ServiceTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to give the service a seed of your own.
    virtual QJsonObject seed() const { return {}; }
    // The demo shop that scripts/run serves, for a seed().
    static QJsonObject demoShopSeed();

    // The CA file the program trusts for the stand-in.
    static QString caFile();
    // A port on this machine that nothing listens on: connections to it are refused.
    static int refusedPort();

    // Signs in as the seed account does: session() is made anew with its login values
    // (ServerURL, LoginID, LoginPW, ...).
    void signIn();
    // The login values of the seed's account, as after a successful login.
    LoginValues accountLogin() const;
    // A session of its own of the seed's account, for a window that owns its session (the main
    // window).
    std::unique_ptr<ShopSession> newSession() const { return std::make_unique<ShopSession>(accountLogin()); }
    // The signed-in session the windows under test are handed.
    ShopSession& session() { return *m_session; }

    shop::ShopService& service() { return *m_service; }
    std::vector<shop::Request> requestsTo(const std::string& path) const { return m_service->requestsTo(path); }
    // Makes the service answer path as fault says.
    void setWriteFault(const std::string& path, const WriteFault& fault);

    std::unique_ptr<shop::ShopService> m_service;
    std::unique_ptr<ShopSession> m_session;
};

} // namespace tn::test
