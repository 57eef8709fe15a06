#pragma once

#include "testsupport/process/child_program.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace tn::test {

// The stand-in service as a program of its own (build/bin/shop_service over HTTPS), for a test
// that must find nothing of the service in its own memory. It holds the shop of seed (JSON,
// written to its file as it stands: nothing of it is kept here), its certificates in folder.
class ServiceProcess
{
public:
    // Starts it and waits until it takes connections; false (with why) when it did not.
    bool start(QByteArrayView seed, const QString& folder, QString* why);

    // "127.0.0.1:port" and the authority its certificate is signed by: the Service settings.
    QString hostSetting() const;
    QString caFile() const;

private:
    std::unique_ptr<TiedProcess> m_process;
    QString m_folder;
    int m_port = 0;
};

} // namespace tn::test
