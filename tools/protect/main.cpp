// tnhall-protect: reads a secret on standard input and prints its protected form for the
// current user, ready to paste into Tnhall.cfg (Admin/Password, PatchDB/Password).
//   printf '%s' 'the password' | tnhall-protect
// On a terminal the typed secret is not echoed.
#include "foundation/settings/secrets.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TnHall"));

    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios saved {};
    if (terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::fprintf(stderr, "secret: ");
    }
    std::string secret;
    if (terminal) {
        std::getline(std::cin, secret);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    } else {
        secret.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    // One trailing line break is the end of the line that was typed or echoed, not the secret.
    if (!secret.empty() && secret.back() == '\n')
        secret.pop_back();
    if (!secret.empty() && secret.back() == '\r')
        secret.pop_back();
    if (secret.empty()) {
        std::fprintf(stderr, "tnhall-protect: nothing to protect on standard input\n");
        return 2;
    }
    const QString sealed = tn::protectSecret(QString::fromStdString(secret));
    std::fill(secret.begin(), secret.end(), '\0');
    if (sealed.isEmpty()) {
        std::fprintf(stderr, "tnhall-protect: cannot use the key %s\n", qPrintable(tn::secretKeyFilePath()));
        return 1;
    }
    std::printf("%s\n", qPrintable(sealed));
    return 0;
}
