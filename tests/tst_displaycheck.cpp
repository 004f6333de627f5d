// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "app/displaycheck/displaycheck.h"
#include "app/displaycheck/displayprobe.h"

namespace {

// "NAME=value" entries, as in `env`, into what the check reads.
DisplayEnvironment EnvironmentOf(const QStringList& variables, const QString& command)
{
    // Maps each variable name to the member it fills, so one loop can set them all. at() throws
    // for a name not listed here, so a misspelled variable in a test row stops the test instead of
    // passing unnoticed.
    const std::map<QString, std::string DisplayEnvironment::*> fields{
        {QStringLiteral("QT_QPA_PLATFORM"), &DisplayEnvironment::platform},
        {QStringLiteral("DISPLAY"), &DisplayEnvironment::x11Display},
        {QStringLiteral("WAYLAND_DISPLAY"), &DisplayEnvironment::waylandDisplay},
        {QStringLiteral("WAYLAND_SOCKET"), &DisplayEnvironment::waylandSocket},
        {QStringLiteral("XDG_RUNTIME_DIR"), &DisplayEnvironment::runtimeDir},
        {QStringLiteral("XDG_SESSION_TYPE"), &DisplayEnvironment::sessionType},
        {QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"), &DisplayEnvironment::pluginPath},
    };
    // Variables a row does not list keep their member's default, which stands for "not set" in the
    // messages.
    DisplayEnvironment environment;
    for (const QString& variable : variables) {
        // Splits at the first '=' only, so a value may hold further ones. For
        // "XDG_RUNTIME_DIR=/run/user/1000" the index is 15: left(15) is the name and mid(16) the
        // value.
        const qsizetype equals = variable.indexOf(u'=');
        environment.*fields.at(variable.left(equals)) = variable.mid(equals + 1).toStdString();
    }
    // Not an environment variable: this is the command that the messages repeat after "xvfb-run".
    environment.startCommand = command.toStdString();
    return environment;
}

// The address of a Unix socket: a path, or with a leading '@' an abstract name.
sockaddr_un AddressOf(const QByteArray& name)
{
    // Zeroed first because memcpy below copies no terminator; the zero bytes that remain end the
    // path. The name has to be shorter than sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    // A leading zero byte is how Linux marks an abstract name, one that exists only in the kernel
    // and has no file.
    if (name.startsWith('@'))
        address.sun_path[0] = '\0';
    return address;
}

// The length bind() and connect() need for an address from AddressOf. A path counts its closing
// zero byte; an abstract name must not, since there each byte counted belongs to the name and one
// more would make it a different name. "@/tmp/.X11-unix/X900" has 20 characters, so it gives 20
// plus the offset of sun_path, where a path of 20 characters gives one more.
socklen_t LengthOf(const QByteArray& name)
{
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (name.startsWith('@') ? 0 : 1));
}

// Also true when the other end has hung up, because poll() reports that without being asked; a
// recv() then returns 0. Serve relies on this to wait for its client to leave. False means the
// time ran out or poll() failed.
bool ReadableWithin(int fd, int milliseconds)
{
    pollfd wanted{.fd = fd, .events = POLLIN, .revents = 0};
    return poll(&wanted, 1, milliseconds) == 1;
}

// What a display server's socket may be found doing.
enum class Server : std::uint8_t {
    Answering, // a compositor: answers the first request, wl_display.sync, with its callback's event
    XAnswering, // an X server: accepts the client's connection setup
    HangingUp, // accepts, then closes without a word
    Silent, // listening, but never accepts or answers: a stopped server
    FullBacklog, // listening and silent, with its queue of waiting connections full
    Stale, // a socket file left behind by a server that closed it
};

// A server on a Unix socket, for as long as the object lives.
class FakeServer {
public:
    // Binds, then listens, then starts the thread, so a client can connect as soon as the
    // constructor returns: the kernel queues the connection even if Serve has not reached accept()
    // yet.
    FakeServer(const QByteArray& name, Server kind)
    {
        const sockaddr_un address = AddressOf(name);
        // A taken abstract name is an expected result: the object stays unbound, with no thread,
        // and FreeXDisplay tries the next number. A path that cannot be bound ends the test
        // program.
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), LengthOf(name)) != 0) {
            if (name.startsWith('@'))
                return;
            qFatal("cannot make the socket %s", name.constData());
        }
        if (kind != Server::Stale && listen(fd_, 0) != 0)
            qFatal("cannot listen on %s", name.constData());
        bound_ = true;
        if (kind == Server::Stale) {
            // Closing the socket does not remove its file, so the path stays and refuses
            // connections. This works only for a path: an abstract name disappears with its
            // socket.
            close(fd_);
            // Keeps the destructor from closing the same number again, which could by then belong
            // to another descriptor.
            fd_ = -1;
        } else if (kind == Server::FullBacklog) {
            // With a backlog of 0 one waiting connection fills the queue.
            queued_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // The socket is non-blocking, so a queue with no room makes connect() fail at once
            // rather than hang the test. Nothing accepts this connection, and it stays open until
            // the destructor runs.
            if (::connect(queued_, reinterpret_cast<const sockaddr*>(&address), LengthOf(name)) != 0)
                qFatal("cannot fill the queue of %s", name.constData());
        } else if (kind != Server::Silent) {
            // Started last, when the members Serve reads are set. Silent and FullBacklog get no
            // thread, so nobody accepts their clients.
            serving_ = std::thread([this, kind] { Serve(kind); });
        }
    }
    // Joins before closing, because Serve still uses fd_. If no client ever connects, the join
    // lasts until Serve's first wait of 5 seconds runs out.
    ~FakeServer()
    {
        if (serving_.joinable())
            serving_.join();
        for (const int fd : {fd_, queued_}) {
            if (fd >= 0)
                close(fd);
        }
    }
    // The object owns descriptors and a thread that holds its address, so it can be neither copied
    // nor moved. The tests build it in place, with emplace() where it is optional.
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // Whether the name could be taken: an abstract name may be in use already.
    bool Bound() const { return bound_; }

private:
    void Serve(Server kind) const
    {
        if (!ReadableWithin(fd_, 5000))
            return;
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0)
            return;
        if (kind == Server::XAnswering) {
            // Whatever the setup request and its authorisation, a success of
            // protocol 11.0 with a fixed part and nothing after it: no
            // vendor, formats or screens, which the probe does not read.
            std::array<char, 512> request{};
            std::array<std::uint8_t, 40> accepted{1, 0, 11, 0, 0, 0, 8, 0};
            if (ReadableWithin(client, 5000) && recv(client, request.data(), request.size(), 0) >= 12)
                send(client, accepted.data(), accepted.size(), MSG_NOSIGNAL);
            ReadableWithin(client, 5000);
        } else if (kind == Server::Answering) {
            // Only the exact request gets an answer: wl_callback 2 is done, serial 1.
            std::array<std::uint32_t, 3> request{};
            const std::array<std::uint32_t, 3> sync{1, 12U << 16U, 2};
            const std::array<std::uint32_t, 3> done{2, 12U << 16U, 1};
            if (ReadableWithin(client, 5000) && recv(client, request.data(), sizeof(request), MSG_WAITALL) == 12
                && request == sync)
                send(client, done.data(), sizeof(done), MSG_NOSIGNAL);
            // The client hangs up when it has heard enough.
            ReadableWithin(client, 5000);
        }
        close(client);
    }

    // Opened before the constructor's body runs, where bind() needs it. It is -1 after a Stale
    // server has closed it.
    int fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    // The client end that fills the queue of a FullBacklog server; -1 for the other kinds.
    int queued_ = -1;
    bool bound_ = false;
    // Must be joined before it is destroyed, as destroying a running std::thread ends the program;
    // the destructor sees to that.
    std::thread serving_;
};

// The arguments as main() receives them, the program's name first.
class Arguments {
public:
    explicit Arguments(const QStringList& arguments)
    {
        text_.emplace_back("spantree");
        for (const QString& argument : arguments)
            text_.push_back(argument.toStdString());
        // A second loop, because the pointers are valid only once text_ has stopped growing. A
        // growing vector moves its strings, and a short string keeps its characters inside itself,
        // so a pointer taken earlier would be left dangling.
        for (std::string& argument : text_)
            pointers_.push_back(argument.data());
    }
    // The view points into this object and is valid only while it lives.
    std::span<char* const> View() const { return pointers_; }

private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;
};

// A fake X server of that kind on the first free display number from 900,
// as ":N"; empty when none is free.
std::string FreeXDisplay(std::optional<FakeServer>& server, Server kind)
{
    // A number counts as taken if its socket file exists, even when the abstract name is free, or
    // if the abstract name cannot be bound. With a file X900 present, for example, the first
    // number tried is 901. The caller owns the server and must keep it for as long as it uses the
    // display name.
    for (int number = 900; number < 1000; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        server.emplace(QStringLiteral("@/tmp/.X11-unix/X%1").arg(number).toLocal8Bit(), kind);
        if (server->Bound())
            return ':' + std::to_string(number);
        // Leaves the caller's server empty if this was the last number, in step with the empty
        // name returned below.
        server.reset();
    }
    return {};
}

// Runs a probe and says how long it took.
template <typename Probe>
std::pair<bool, qint64> Timed(Probe probe)
{
    QElapsedTimer timer;
    timer.start();
    const bool answers = probe();
    return {answers, timer.elapsed()};
}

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
        // The values of a row must follow the order and types of these columns, and QFETCH in
        // missingDisplay must use the same names and types.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<bool>("waylandPlugin");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");

        const QString run = QStringLiteral("./run");
        const QString installed = QStringLiteral("spantree");
        const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000");
        // The runtime folder above joined with the name wayland-1, which is the path the check is
        // expected to ask about for WAYLAND_DISPLAY=wayland-1.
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
        // The compositor answers here, but without the plugin it is of no use, so it is the X
        // display that lets the toolkit start.
        QTest::newRow("no Wayland plugin falls back to a live X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime, "DISPLAY=:0"} << QStringList{liveSocket, ":0"}
            << false << run << QString();
        QTest::newRow("a later platform of the list answers")
            << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << QStringList{":0"} << true << run
            << QString();
        // Nothing answers in this row, yet no message is expected: WAYLAND_SOCKET names an already
        // open descriptor, so there is no path to ask.
        QTest::newRow("a Wayland connection handed down is not second-guessed")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_SOCKET=3"} << QStringList{} << true << run << QString();
        QTest::newRow("offscreen needs no display")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << true << run << QString();

        // No variable is set, so the advice has none to check and offers only xvfb-run.
        QTest::newRow("nothing set")
            << QStringList{} << QStringList{} << true << run
            << "spantree: no display found (DISPLAY is not set); to run without a screen: xvfb-run ./run";
        QTest::newRow("dead X display")
            << QStringList{"DISPLAY=:97"} << QStringList{} << true << run
            << "spantree: no display found (no X server answers on DISPLAY=:97); check DISPLAY, "
               "or run without a screen: xvfb-run ./run";
        // A server does answer on :0, but DISPLAY names another one, so it must not count. The
        // advice ends with the installed command instead of ./run.
        QTest::newRow("dead X display, installed program")
            << QStringList{"DISPLAY=localhost:10.0"} << QStringList{":0"} << true << installed
            << "spantree: no display found (no X server answers on DISPLAY=localhost:10.0); check DISPLAY, "
               "or run without a screen: xvfb-run spantree";
        // wayland-1 answers but wayland-9 was asked for. Only WAYLAND_DISPLAY is listed for
        // checking, because DISPLAY is not set.
        QTest::newRow("dead Wayland, no DISPLAY")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime} << QStringList{liveSocket} << true << run
            << "spantree: no display found (no Wayland compositor answers on /run/user/1000/wayland-9, "
               "and DISPLAY is not set); check WAYLAND_DISPLAY, or run without a screen: xvfb-run ./run";
        QTest::newRow("dead Wayland and dead X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime, "DISPLAY=:97"} << QStringList{} << true << installed
            << "spantree: no display found (no Wayland compositor answers on /run/user/1000/wayland-9, "
               "and no X server answers on DISPLAY=:97); check WAYLAND_DISPLAY and DISPLAY, "
               "or run without a screen: xvfb-run spantree";
        // Without the folder the name cannot become a path, so the live socket is not found, and
        // the advice points to the missing folder instead of WAYLAND_DISPLAY.
        QTest::newRow("Wayland name without a runtime folder")
            << QStringList{"WAYLAND_DISPLAY=wayland-1"} << QStringList{liveSocket} << true << run
            << "spantree: no display found (XDG_RUNTIME_DIR is not set, so the Wayland display wayland-1 cannot "
               "be found, and DISPLAY is not set); check XDG_RUNTIME_DIR, or run without a screen: xvfb-run ./run";
        // wayland-0 is the default name here, not one the user set, so the message does not tell
        // them to check WAYLAND_DISPLAY.
        QTest::newRow("Wayland session with no compositor")
            << QStringList{"XDG_SESSION_TYPE=wayland", runtime} << QStringList{} << true << run
            << "spantree: no display found (no Wayland compositor answers on /run/user/1000/wayland-0, "
               "and DISPLAY is not set); to run without a screen: xvfb-run ./run";
        // An explicit platform rules out the fallback: the live compositor is ignored, and the
        // message names the request as the reason.
        QTest::newRow("X11 asked for without DISPLAY, Wayland live")
            << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{liveSocket}
            << true << run
            << "spantree: no display found (QT_QPA_PLATFORM asks for xcb, and DISPLAY is not set); "
               "check QT_QPA_PLATFORM, or run without a screen: xvfb-run ./run";
        // The reverse of the row before. wayland-egl counts as a Wayland platform, so the live X
        // display does not help, and the message keeps the full name as given.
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
        // With a live compositor the cure is to install the plugin, so this message gives that
        // advice in place of xvfb-run.
        QTest::newRow("no Wayland plugin, no DISPLAY")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{liveSocket} << false << run
            << "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed "
               "(and DISPLAY is not set); install qt6-wayland";
        QTest::newRow("no Wayland plugin, dead X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime, "DISPLAY=:97"} << QStringList{liveSocket} << false
            << run
            << "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed "
               "(and no X server answers on DISPLAY=:97); install qt6-wayland";
        // Only Wayland was asked for, so the remark about DISPLAY that the two rows above have in
        // brackets is left out.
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
        // One list serves both probes, since an X display such as ":0" and an absolute socket path
        // cannot be mistaken for each other. The lambda refers to the local list, so the probes
        // must not outlive this function.
        const auto answers
            = [&](const std::string& display) { return answering.contains(QString::fromStdString(display)); };
        const DisplayProbes probes{.x11Answers = answers,
            .waylandAnswers = answers,
            .waylandPluginInstalled = [=](const std::string&) { return waylandPlugin; }};
        // One whole line, or nothing.
        const QString expected = message.isEmpty() ? message : message + u'\n';
        QCOMPARE(QString::fromStdString(MissingDisplay(EnvironmentOf(environment, command), probes)), expected);
    }

    // Qt's own arguments over the variables. The Wayland plugin is installed
    // only in /opt/qt/plugins, a folder Qt is not told of unless by
    // QT_QPA_PLATFORM_PLUGIN_PATH or -platformpluginpath.
    // clang-format off
    void toolkitArguments_data()
    {
        // There is no column for the plugin here: whether it is found depends on the folder that
        // the variables or arguments give.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("message");

        const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000");
        const QString liveSocket = QStringLiteral("/run/user/1000/wayland-1");
        // Expected where "-platform offscreen" must not take effect: had it been read as an
        // option, no display would be needed and nothing printed.
        const QString noDisplay = QStringLiteral(
            "spantree: no display found (DISPLAY is not set); to run without a screen: xvfb-run ./run");

        QTest::newRow("-platform offscreen needs no DISPLAY")
            << QStringList{} << QStringList{"-platform", "offscreen"} << QStringList{} << QString();
        QTest::newRow("--platform, two dashes")
            << QStringList{} << QStringList{"--platform", "offscreen"} << QStringList{} << QString();
        QTest::newRow("-platform overrides QT_QPA_PLATFORM")
            << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"-platform", "offscreen:fontengine=freetype"}
            << QStringList{} << QString();
        QTest::newRow("-platform list: a later platform needs no display")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime} << QStringList{"-platform", "wayland;offscreen"}
            << QStringList{} << QString();
        QTest::newRow("-display of a live server, DISPLAY dead")
            << QStringList{"DISPLAY=:97"} << QStringList{"-display", ":0"} << QStringList{":0"} << QString();
        QTest::newRow("--display, no DISPLAY")
            << QStringList{} << QStringList{"--display", ":0"} << QStringList{":0"} << QString();
        // The option is last and has no value, so DISPLAY=:0 stays in force.
        QTest::newRow("-display with nothing after it is not read")
            << QStringList{"DISPLAY=:0"} << QStringList{"-display"} << QStringList{":0"} << QString();
        QTest::newRow("an empty -display leaves it to DISPLAY")
            << QStringList{"DISPLAY=:0"} << QStringList{"-display", ""} << QStringList{":0"} << QString();
        // In a Wayland session -title takes no value, so "-platform" after it is read as an option
        // and offscreen applies. The same arguments without the Wayland variables give the
        // opposite result in a later row.
        QTest::newRow("-title is an option of X11 only: in a Wayland session -platform follows")
            << QStringList{"WAYLAND_DISPLAY=wayland-9", runtime} << QStringList{"-title", "-platform", "offscreen"}
            << QStringList{} << QString();
        QTest::newRow("the Wayland plugin in -platformpluginpath")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", runtime} << QStringList{"-platformpluginpath", "/opt/qt/plugins"}
            << QStringList{liveSocket} << QString();
        QTest::newRow("the Wayland plugin in QT_QPA_PLATFORM_PLUGIN_PATH")
            << QStringList{"QT_QPA_PLATFORM_PLUGIN_PATH=/opt/qt/plugins", "WAYLAND_DISPLAY=wayland-1", runtime}
            << QStringList{} << QStringList{liveSocket} << QString();

        QTest::newRow("-platform xcb overrides QT_QPA_PLATFORM=offscreen")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"-platform", "xcb"} << QStringList{}
            << "spantree: no display found (-platform asks for xcb, and DISPLAY is not set); check -platform, "
               "or run without a screen: xvfb-run ./run";
        // XCB is matched as xcb, but the message repeats it as typed.
        QTest::newRow("platform names are not case-sensitive")
            << QStringList{} << QStringList{"--platform", "XCB"} << QStringList{}
            << "spantree: no display found (-platform asks for XCB, and DISPLAY is not set); check -platform, "
               "or run without a screen: xvfb-run ./run";
        QTest::newRow("-display of a dead server, DISPLAY live")
            << QStringList{"DISPLAY=:0"} << QStringList{"-display", ":97"} << QStringList{":0"}
            << "spantree: no display found (no X server answers on -display :97); check -display, "
               "or run without a screen: xvfb-run ./run";
        // "-platform" is used up as the window title, which leaves "offscreen" as a plain argument
        // with no effect.
        QTest::newRow("an option's value is not read as an option")
            << QStringList{} << QStringList{"-qwindowtitle", "-platform", "offscreen"} << QStringList{} << noDisplay;
        QTest::newRow("-title takes a value while X11 comes first")
            << QStringList{} << QStringList{"-title", "-platform", "offscreen"} << QStringList{} << noDisplay;
        // -platform XCB puts X11 first, so -title takes the second "-platform" as its value and
        // XCB stays the platform. This holds only if the name is compared without regard to case
        // here as well.
        QTest::newRow("-title takes a value after -platform XCB too")
            << QStringList{} << QStringList{"-platform", "XCB", "-title", "-platform", "offscreen"} << QStringList{}
            << "spantree: no display found (-platform asks for XCB, and DISPLAY is not set); check -platform, "
               "or run without a screen: xvfb-run ./run";
        // -qwindowicon takes "-display" as its value, so ":0" is left over and no display is set,
        // although a server answers there.
        QTest::newRow("-display taken as the value of an option before it")
            << QStringList{} << QStringList{"-platform", "xcb", "-qwindowicon", "-display", ":0"} << QStringList{":0"}
            << "spantree: no display found (-platform asks for xcb, and DISPLAY is not set); check -platform, "
               "or run without a screen: xvfb-run ./run";
        // The argument replaces the variable's folder and is not added to it. The plugin is only
        // in /opt/qt/plugins, so it is not found.
        QTest::newRow("-platformpluginpath overrides QT_QPA_PLATFORM_PLUGIN_PATH")
            << QStringList{"QT_QPA_PLATFORM_PLUGIN_PATH=/opt/qt/plugins", "WAYLAND_DISPLAY=wayland-1", runtime}
            << QStringList{"-platformpluginpath", "/usr/local/plugins"} << QStringList{liveSocket}
            << "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed "
               "(and DISPLAY is not set); install qt6-wayland";
    }
    // clang-format on

    void toolkitArguments()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, answering);
        QFETCH(QString, message);
        const auto answers
            = [&](const std::string& display) { return answering.contains(QString::fromStdString(display)); };
        // The plugin probe compares the folder it is given, so a row passes only if the right one
        // of variable and argument reached it.
        const DisplayProbes probes{.x11Answers = answers,
            .waylandAnswers = answers,
            .waylandPluginInstalled = [](const std::string& pluginPath) { return pluginPath == "/opt/qt/plugins"; }};
        // The variables are read first and the arguments second, so that an argument can override
        // what its variable set.
        DisplayEnvironment read = EnvironmentOf(environment, QStringLiteral("./run"));
        // The temporary Arguments lives until this call returns, which keeps the pointers in its
        // view valid for the call.
        ReadToolkitArguments(read, Arguments(arguments).View());
        const QString expected = message.isEmpty() ? message : message + u'\n';
        QCOMPARE(QString::fromStdString(MissingDisplay(read, probes)), expected);
    }

    // The real probes against servers in each state: only one that answers
    // counts, and none keeps the check waiting past the time limit.
    void waylandSocketAnswers_data()
    {
        QTest::addColumn<QString>("leftAt");
        QTest::addColumn<bool>("answers");
        QTest::newRow("compositor") << QStringLiteral("answering") << true;
        QTest::newRow("accepts, then hangs up") << QStringLiteral("hanging up") << false;
        QTest::newRow("stopped compositor") << QStringLiteral("silent") << false;
        QTest::newRow("backlog full") << QStringLiteral("full") << false;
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
        const std::map<QString, Server> kinds{{QStringLiteral("answering"), Server::Answering},
            {QStringLiteral("hanging up"), Server::HangingUp}, {QStringLiteral("silent"), Server::Silent},
            {QStringLiteral("full"), Server::FullBacklog}, {QStringLiteral("stale"), Server::Stale}};
        // Declared after the folder, so it is destroyed first: its thread has ended and its
        // descriptors are closed before the folder is removed. It stays empty for the plain file
        // and for nothing there.
        std::optional<FakeServer> server;
        if (kinds.contains(leftAt))
            server.emplace(path.toLocal8Bit(), kinds.at(leftAt));
        // The block closes the file before the probe runs, leaving an ordinary empty file where a
        // socket is expected.
        if (leftAt == QStringLiteral("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto [answered, milliseconds] = Timed([&] { return WaylandSocketAnswers(path.toStdString()); });
        QCOMPARE(answered, answers);
        // The probe may use its whole limit, and 500 ms more are allowed before the test fails.
        QVERIFY2(milliseconds < kProbeTimeLimit.count() + 500, qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
    }

    // An X display number is an abstract socket, where the X client library
    // looks first. The answer a little-endian client expects is written as
    // one: the test runs on such machines only.
    void x11DisplayAnswers_data()
    {
        // The Server value travels as an int and is cast back when the row is fetched.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("answers");
        QTest::newRow("server that accepts the connection") << static_cast<int>(Server::XAnswering) << true;
        QTest::newRow("stopped server") << static_cast<int>(Server::Silent) << false;
        QTest::newRow("backlog full") << static_cast<int>(Server::FullBacklog) << false;
        QTest::newRow("accepts, then hangs up") << static_cast<int>(Server::HangingUp) << false;
    }

    void x11DisplayAnswers()
    {
        if constexpr (std::endian::native != std::endian::little)
            QSKIP("the fake X server answers in little-endian order only");
        QFETCH(int, kind);
        QFETCH(bool, answers);
        std::optional<FakeServer> server;
        // The server lives in this function, so it is still listening while the probe below runs.
        const std::string display = FreeXDisplay(server, static_cast<Server>(kind));
        QVERIFY2(!display.empty(), "no free X display number between 900 and 999");
        const auto [answered, milliseconds] = Timed([&] { return X11DisplayAnswers(display); });
        QCOMPARE(answered, answers);
        QVERIFY2(milliseconds < kProbeTimeLimit.count() + 500, qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
    }

    // The child that tries a stopped X server is killed and reaped even when
    // signals keep arriving while it is waited for: a timer's signal every
    // 50 µs, caught by a handler that does not restart calls.
    void x11ChildReapedUnderSignals()
    {
        std::optional<FakeServer> server;
        const std::string display = FreeXDisplay(server, Server::Silent);
        QVERIFY2(!display.empty(), "no free X display number between 900 and 999");
        struct sigaction caught = {};
        caught.sa_handler = [](int) { return; };
        struct sigaction before = {};
        QCOMPARE(::sigaction(SIGALRM, &caught, &before), 0);
        const itimerval often{.it_interval = {0, 50}, .it_value = {0, 50}};
        ::setitimer(ITIMER_REAL, &often, nullptr);
        int answered = 0;
        for (int attempt = 0; attempt < 4; ++attempt)
            answered += X11DisplayAnswers(display) ? 1 : 0;
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &before, nullptr);
        QCOMPARE(answered, 0);
        errno = 0;
        QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1);
        QCOMPARE(errno, ECHILD);
    }

    // An X display and a Wayland socket asked together: each is answered as
    // alone, and two silent ones keep the check no longer than one.
    void askedAtOnce_data()
    {
        QTest::addColumn<int>("x11Kind");
        QTest::addColumn<int>("waylandKind");
        QTest::addColumn<bool>("x11Answers");
        QTest::addColumn<bool>("waylandAnswers");
        const auto row = [](const char* name, Server x11, Server wayland, bool x11Answers, bool waylandAnswers) {
            QTest::newRow(name) << static_cast<int>(x11) << static_cast<int>(wayland) << x11Answers << waylandAnswers;
        };
        // The row that tests the timing: both questions use up their limit, so asking one after
        // the other would take twice as long.
        row("both stopped", Server::Silent, Server::Silent, false, false);
        row("X stopped, compositor answers", Server::Silent, Server::Answering, false, true);
        row("X answers, compositor stopped", Server::XAnswering, Server::Silent, true, false);
        row("both answer", Server::XAnswering, Server::Answering, true, true);
    }

    void askedAtOnce()
    {
        if constexpr (std::endian::native != std::endian::little)
            QSKIP("the fake X server answers in little-endian order only");
        QFETCH(int, x11Kind);
        QFETCH(int, waylandKind);
        QFETCH(bool, x11Answers);
        QFETCH(bool, waylandAnswers);
        std::optional<FakeServer> x11Server;
        const std::string display = FreeXDisplay(x11Server, static_cast<Server>(x11Kind));
        QVERIFY2(!display.empty(), "no free X display number between 900 and 999");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string socketPath = folder.filePath(QStringLiteral("wayland-test")).toStdString();
        // Declared after the folder, so it has shut down before the folder and its socket file are
        // removed.
        const FakeServer waylandServer(QByteArray::fromStdString(socketPath), static_cast<Server>(waylandKind));
        // Started once both servers are up, so that finding a free display number is not counted.
        QElapsedTimer timer;
        timer.start();
        const DisplayAnswers answers = AskDisplays({display}, {socketPath});
        const qint64 milliseconds = timer.elapsed();
        // The answers hold the names that answered, spelled as they were passed in, so each side
        // can be checked on its own.
        QCOMPARE(answers.x11Displays.contains(display), x11Answers);
        QCOMPARE(answers.waylandSockets.contains(socketPath), waylandAnswers);
        QVERIFY2(milliseconds < kProbeTimeLimit.count() + 500, qPrintable(QStringLiteral("%1 ms").arg(milliseconds)));
    }
};

// Runs without a GUI application, so this test needs no display itself.
QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
