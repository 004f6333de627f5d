// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/displaycheck/displayprobe.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

using Clock = std::chrono::steady_clock;

std::filesystem::path BinaryFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// A binary beside a CMakeCache.txt was built in a build folder, not installed.
bool InBuildFolder()
{
    std::error_code error;
    return std::filesystem::exists(BinaryFolder() / "CMakeCache.txt", error);
}

// The folders the toolkit loads platform plugins from: the plugin path
// itself, then "platforms" in each folder it looks for plugins in, that path
// among them.
QStringList PlatformPluginFolders(const std::string& pluginPath)
{
    QStringList libraryFolders
        = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    libraryFolders << QLibraryInfo::path(QLibraryInfo::PluginsPath) << QString::fromStdString(BinaryFolder().string());
    QStringList folders;
    if (!pluginPath.empty()) {
        folders << QString::fromStdString(pluginPath);
        libraryFolders << folders.front();
    }
    for (const QString& folder : libraryFolders)
        folders << folder + QStringLiteral("/platforms");
    return folders;
}

// Waits until `fd` has something to read, or the deadline passes.
bool ReadableBefore(int fd, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wanted{.fd = fd, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

// Whether an X connection to `display` opens. libxcb waits for the server's
// answer with no time limit.
bool X11Connects(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connects = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connects;
}

// The same, tried in a child process: a server that takes the connection and
// never answers (a stopped one) would keep this process waiting, and a child
// can be abandoned.
class X11Attempt {
public:
    explicit X11Attempt(const std::string& display)
    {
        std::array<int, 2> channel{};
        if (::pipe2(channel.data(), O_CLOEXEC) != 0)
            return;
        const pid_t parent = ::getpid();
        child_ = ::fork();
        if (child_ == 0) {
            // Killed with this process, also if that happened before the
            // request took effect.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(1);
            const char answer = X11Connects(display) ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = ::write(channel[1], &answer, 1);
            ::_exit(0);
        }
        ::close(channel[1]);
        if (child_ > 0)
            answer_ = channel[0];
        else
            ::close(channel[0]);
    }
    ~X11Attempt()
    {
        if (answer_ >= 0)
            ::close(answer_);
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            // A signal caught meanwhile would leave the child unreaped.
            while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) { }
        }
    }
    X11Attempt(const X11Attempt&) = delete;
    X11Attempt& operator=(const X11Attempt&) = delete;

    // Whether the child says the connection opened before the deadline. No
    // child (no process or pipe to spare) is no answer.
    bool AnswersBefore(Clock::time_point deadline) const
    {
        char answer = 'n';
        return answer_ >= 0 && ReadableBefore(answer_, deadline) && ::read(answer_, &answer, 1) == 1 && answer == 'y';
    }

private:
    pid_t child_ = -1;
    int answer_ = -1;
};

bool WaylandAnswersBefore(const std::string& socketPath, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    // A listener whose backlog is full refuses a non-blocking connection at
    // once, where a blocking one would wait with no limit: ask again until
    // the deadline.
    bool connected = false;
    while (!(connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        && (errno == EAGAIN || errno == EINTR) && Clock::now() < deadline)
        ::usleep(20'000);
    // A compositor that accepted may still be stopped: it must answer the
    // first request every client sends, wl_display.sync (object 1, opcode 0,
    // 12 bytes, a new callback object 2), with an event.
    const std::array<std::uint32_t, 3> sync{1, 12U << 16U, 2};
    char reply = 0;
    const bool answers = connected
        && ::send(socket, sync.data(), sizeof(sync), MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof(sync))
        && ReadableBefore(socket, deadline) && ::recv(socket, &reply, 1, 0) == 1;
    ::close(socket);
    return answers;
}

} // namespace

DisplayEnvironment ProcessDisplayEnvironment()
{
    return DisplayEnvironment{.platform = Variable("QT_QPA_PLATFORM"),
        .x11Display = Variable("DISPLAY"),
        .pluginPath = Variable("QT_QPA_PLATFORM_PLUGIN_PATH"),
        .waylandDisplay = Variable("WAYLAND_DISPLAY"),
        .waylandSocket = Variable("WAYLAND_SOCKET"),
        .runtimeDir = Variable("XDG_RUNTIME_DIR"),
        .sessionType = Variable("XDG_SESSION_TYPE"),
        .startCommand = InBuildFolder() ? "./run" : "spantree"};
}

DisplayAnswers AskDisplays(const std::set<std::string>& x11Displays, const std::set<std::string>& waylandSockets)
{
    const Clock::time_point deadline = Clock::now() + kProbeTimeLimit;
    // The X children first, before this process waits on anything: they
    // wait for their servers while the Wayland sockets are asked here.
    std::vector<std::pair<std::string, std::unique_ptr<X11Attempt>>> attempts;
    attempts.reserve(x11Displays.size());
    for (const std::string& display : x11Displays)
        attempts.emplace_back(display, std::make_unique<X11Attempt>(display));
    DisplayAnswers answers;
    for (const std::string& socketPath : waylandSockets) {
        if (WaylandAnswersBefore(socketPath, deadline))
            answers.waylandSockets.insert(socketPath);
    }
    for (const auto& [display, attempt] : attempts) {
        if (attempt->AnswersBefore(deadline))
            answers.x11Displays.insert(display);
    }
    return answers;
}

bool X11DisplayAnswers(const std::string& display)
{
    // libxcb reads every form of DISPLAY (host:N.S, unix:N, :N, abstract
    // sockets) and the user's authorisation, just as the X11 plugin will.
    return AskDisplays({display}, {}).x11Displays.contains(display);
}

bool WaylandSocketAnswers(const std::string& socketPath)
{
    return AskDisplays({}, {socketPath}).waylandSockets.contains(socketPath);
}

bool WaylandPluginInstalled(const std::string& pluginPath)
{
    for (const QString& folder : PlatformPluginFolders(pluginPath)) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}
