#pragma once

#include "shop_service/shop_service.h"
#include "testsupport/program_folder.h"

#include <QJsonObject>

#include <memory>

namespace tn::test {

// The ways a load fails to come back (the stand-in's Text is a PHP warning), for a window's
// fault table.
inline constexpr shop::Fault kLoadFaults[] = {shop::Fault::Status500, shop::Fault::Status500WithAnswer,
                                              shop::Fault::EmptyBody, shop::Fault::Refusal,
                                              shop::Fault::Text,      shop::Fault::Drop};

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

    // Signs in the login values as the seed account does (ServerURL, LoginID, LoginPW, ...).
    void signIn();

    shop::ShopService& service() { return *m_service; }
    std::vector<shop::Request> requestsTo(const std::string& path) const { return m_service->requestsTo(path); }

    std::unique_ptr<shop::ShopService> m_service;
};

} // namespace tn::test
