// A second process for the shared map tests:
//   shared_map_peer NAME SIZE REPLY
// attaches to the map NAME with CreateMap, prints "exists=<0|1> read=<text>" for the text at its
// start, then writes REPLY there.
#include "foundation/tables/shared_map.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const qint64 size = std::atoll(argv[2]);
    tn::MMapper map;
    bool exists = false;
    tn::RaisedError error;
    if (!map.CreateMap(QString::fromLocal8Bit(argv[1]), size, &exists, &error)) {
        std::printf("error=%s\n", qPrintable(error.description));
        return 1;
    }
    QByteArray bytes(size, '\0');
    if (!map.ReadMap(bytes.data(), size, &error))
        return 1;
    std::printf("exists=%d read=%s\n", exists ? 1 : 0, bytes.constData());
    QByteArray reply(argv[3]);
    reply.resize(size, '\0');
    return map.WriteMap(reply.constData(), size, &error) ? 0 : 1;
}
