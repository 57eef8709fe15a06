// Loaded into a program (LD_PRELOAD) by the start-up benchmark and by the tests that start the
// real program: once the program's first window has been painted and put on screen, it writes
// one line to standard output,
//     startup-probe shown <resident kB> <processor ms>
// (the processor time is that of all the program's threads until then) and nothing else. The program itself is not changed; the probe costs both programs the
// benchmark compares the same. With TNHALL_PROBE_MAPS naming a file, the probe also copies the
// program's own /proc/self/maps there first (the files it has mapped by then): a program that
// keeps its memory from dumps has its /proc entries root's, which only it can read itself.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "0";
}

QByteArray processorMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return QByteArray::number(ms(usage.ru_utime) + ms(usage.ru_stime), 'f', 1);
}

void copyMaps()
{
    const QString target = qEnvironmentVariable("TNHALL_PROBE_MAPS");
    if (target.isEmpty())
        return;
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile copy(target + QStringLiteral(".part"));
    if (maps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly) && copy.write(maps.readAll()) >= 0 && copy.flush())
        copy.rename(target);
}

void report()
{
    copyMaps();
    const QByteArray line = "startup-probe shown " + residentKilobytes() + ' ' + processorMilliseconds() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.constData(), size_t(line.size()));
}

// The first paint of a window: the timer runs once that paint has been flushed to the screen.
class FirstWindowPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { report(); });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    qApp->installEventFilter(new FirstWindowPaint(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
