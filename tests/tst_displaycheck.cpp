// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "app/displaycheck.h"
#include "app/displayprobe.h"

namespace {

// "NAME=value" entries, as in `env`, into what the check reads.
DisplayEnvironment EnvironmentOf(const QStringList& variables, const QString& command)
{
    const std::map<QString, std::string DisplayEnvironment::*> fields{
        {QStringLiteral("QT_QPA_PLATFORM"), &DisplayEnvironment::platform},
        {QStringLiteral("DISPLAY"), &DisplayEnvironment::x11Display},
        {QStringLiteral("WAYLAND_DISPLAY"), &DisplayEnvironment::waylandDisplay},
        {QStringLiteral("WAYLAND_SOCKET"), &DisplayEnvironment::waylandSocket},
        {QStringLiteral("XDG_RUNTIME_DIR"), &DisplayEnvironment::runtimeDir},
        {QStringLiteral("XDG_SESSION_TYPE"), &DisplayEnvironment::sessionType},
    };
    DisplayEnvironment environment;
    for (const QString& variable : variables) {
        const qsizetype equals = variable.indexOf(u'=');
        environment.*fields.at(variable.left(equals)) = variable.mid(equals + 1).toStdString();
    }
    environment.startCommand = command.toStdString();
    return environment;
}

// A Unix socket at `path` that is listening, or only left behind as a file.
class UnixSocket {
public:
    UnixSocket(const QString& path, bool listening)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(), name.size() + 1);
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
            || (listening && listen(fd_, 1) != 0))
            qFatal("cannot make the socket %s", name.constData());
        if (!listening) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~UnixSocket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

private:
    int fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
};

} // namespace

class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    // Each row: the environment, the X displays and Wayland socket paths that
    // answer, whether the Wayland plugin is installed, and the line printed
    // (empty: the toolkit is let start).
    // clang-format off
    void missingDisplay_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<bool>("waylandPlugin");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");

        const QString run = QStringLiteral("./run");
        const QString installed = QStringLiteral("spantree");
        const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000");
        const QString liveSocket = QStringLiteral("/run/user/1000/wayland-1");

        QTest::newRow("X display answers")
            << QStringList{"DISPLAY=:0"} << QStringList{":0"} << true << run << QString();
        QTest::newRow("Wayland answers, no DISPLAY")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{liveSocket} << true << run << QString();
        QTest::newRow("Wayland socket given as an absolute path needs no runtime folder")
            << QStringList{"WAYLAND_DISPLAY=/tmp/w/compositor"} << QStringList{"/tmp/w/compositor"} << true << run
            << QString();
        QTest::newRow("Wayland session without a name uses wayland-0")
            << QStringList{"XDG_SESSION_TYPE=wayland", runtime} << QStringList{"/run/user/1000/wayland-0"} << true
            << run << QString();
        QTest::newRow("dead Wayland falls back to a live X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime, "DISPLAY=:0"} << QStringList{":0"} << true << run
            << QString();
        QTest::newRow("no Wayland plugin falls back to a live X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime, "DISPLAY=:0"} << QStringList{liveSocket, ":0"}
            << false << run << QString();
        QTest::newRow("a later platform of the list answers")
            << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << QStringList{":0"} << true << run
            << QString();
        QTest::newRow("a Wayland connection handed down is not second-guessed")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_SOCKET=3"} << QStringList{} << true << run << QString();
        QTest::newRow("offscreen needs no display")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << true << run << QString();

        QTest::newRow("nothing set")
            << QStringList{} << QStringList{} << true << run
            << "spantree: no display found (DISPLAY is not set); to run without a screen: xvfb-run ./run";
        QTest::newRow("dead X display")
            << QStringList{"DISPLAY=:97"} << QStringList{} << true << run
            << "spantree: no display found (no X server answers on DISPLAY=:97); check DISPLAY, "
               "or run without a screen: xvfb-run ./run";
        QTest::newRow("dead X display, installed program")
            << QStringList{"DISPLAY=localhost:10.0"} << QStringList{":0"} << true << installed
            << "spantree: no display found (no X server answers on DISPLAY=localhost:10.0); check DISPLAY, "
               "or run without a screen: xvfb-run spantree";
        QTest::newRow("dead Wayland, no DISPLAY")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime} << QStringList{liveSocket} << true << run
            << "spantree: no display found (no Wayland compositor answers on /run/user/1000/wayland-9, "
               "and DISPLAY is not set); check WAYLAND_DISPLAY, or run without a screen: xvfb-run ./run";
        QTest::newRow("dead Wayland and dead X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime, "DISPLAY=:97"} << QStringList{} << true << installed
            << "spantree: no display found (no Wayland compositor answers on /run/user/1000/wayland-9, "
               "and no X server answers on DISPLAY=:97); check WAYLAND_DISPLAY and DISPLAY, "
               "or run without a screen: xvfb-run spantree";
        QTest::newRow("Wayland name without a runtime folder")
            << QStringList{"WAYLAND_DISPLAY=wayland-1"} << QStringList{liveSocket} << true << run
            << "spantree: no display found (XDG_RUNTIME_DIR is not set, so the Wayland display wayland-1 cannot "
               "be found, and DISPLAY is not set); check XDG_RUNTIME_DIR, or run without a screen: xvfb-run ./run";
        QTest::newRow("Wayland session with no compositor")
            << QStringList{"XDG_SESSION_TYPE=wayland", runtime} << QStringList{} << true << run
            << "spantree: no display found (no Wayland compositor answers on /run/user/1000/wayland-0, "
               "and DISPLAY is not set); to run without a screen: xvfb-run ./run";
        QTest::newRow("X11 asked for without DISPLAY, Wayland live")
            << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{liveSocket}
            << true << run
            << "spantree: no display found (QT_QPA_PLATFORM asks for xcb, and DISPLAY is not set); "
               "check QT_QPA_PLATFORM, or run without a screen: xvfb-run ./run";
        QTest::newRow("Wayland asked for, dead, X display live")
            << QStringList{"QT_QPA_PLATFORM=wayland-egl", "WAYLAND_DISPLAY=wayland-9", runtime, "DISPLAY=:0"}
            << QStringList{":0"} << true << run
            << "spantree: no display found (QT_QPA_PLATFORM asks for wayland-egl, and no Wayland compositor "
               "answers on /run/user/1000/wayland-9); check QT_QPA_PLATFORM and WAYLAND_DISPLAY, "
               "or run without a screen: xvfb-run ./run";
        QTest::newRow("platform options are not part of its name")
            << QStringList{"QT_QPA_PLATFORM=xcb:nograb"} << QStringList{} << true << run
            << "spantree: no display found (QT_QPA_PLATFORM asks for xcb:nograb, and DISPLAY is not set); "
               "check QT_QPA_PLATFORM, or run without a screen: xvfb-run ./run";
        QTest::newRow("no Wayland plugin, no DISPLAY")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{liveSocket} << false << run
            << "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed "
               "(and DISPLAY is not set); install qt6-wayland";
        QTest::newRow("no Wayland plugin, dead X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime, "DISPLAY=:97"} << QStringList{liveSocket} << false
            << run
            << "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed "
               "(and no X server answers on DISPLAY=:97); install qt6-wayland";
        QTest::newRow("no Wayland plugin, Wayland asked for")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{liveSocket}
            << false << run
            << "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed; install qt6-wayland";
    }
    // clang-format on

    void missingDisplay()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, answering);
        QFETCH(bool, waylandPlugin);
        QFETCH(QString, command);
        QFETCH(QString, message);
        const auto answers
            = [&](const std::string& display) { return answering.contains(QString::fromStdString(display)); };
        const DisplayProbes probes{
            .x11Answers = answers, .waylandAnswers = answers, .waylandPluginInstalled = [=] { return waylandPlugin; }};
        // One whole line, or nothing.
        const QString expected = message.isEmpty() ? message : message + u'\n';
        QCOMPARE(QString::fromStdString(MissingDisplay(EnvironmentOf(environment, command), probes)), expected);
    }

    // A compositor that died leaves its socket file behind: only a live one counts.
    void waylandSocketAnswers_data()
    {
        QTest::addColumn<QString>("leftAt");
        QTest::addColumn<bool>("answers");
        QTest::newRow("listening socket") << QStringLiteral("listening") << true;
        QTest::newRow("socket file of a closed socket") << QStringLiteral("stale") << false;
        QTest::newRow("plain file") << QStringLiteral("file") << false;
        QTest::newRow("nothing there") << QString() << false;
    }

    void waylandSocketAnswers()
    {
        QFETCH(QString, leftAt);
        QFETCH(bool, answers);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("wayland-test"));
        std::optional<UnixSocket> socket;
        if (leftAt == QStringLiteral("listening") || leftAt == QStringLiteral("stale"))
            socket.emplace(path, leftAt == QStringLiteral("listening"));
        if (leftAt == QStringLiteral("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(WaylandSocketAnswers(path.toStdString()), answers);
    }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
