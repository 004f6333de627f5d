// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/displaycheck/displaycheck.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "app/displaycheck/displayprobe.h"

namespace {

// Why the displays that were tried cannot be used.
struct Findings {
    std::vector<std::string> reasons;
    std::vector<std::string> namesToCheck;
    bool waylandPluginMissing = false;

    void Add(std::string reason, std::string variable = {})
    {
        reasons.push_back(std::move(reason));
        if (!variable.empty() && std::find(namesToCheck.begin(), namesToCheck.end(), variable) == namesToCheck.end())
            namesToCheck.push_back(std::move(variable));
    }
};

// Plugin names as the toolkit compares them: without regard to case.
std::string Lowered(std::string_view name)
{
    std::string lower(name);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The platforms the toolkit tries, in its order: those named by -platform or
// QT_QPA_PLATFORM (each may carry ":options"; plugin names are not
// case-sensitive), or else Wayland first in a Wayland session, then X11, its
// default here.
std::vector<std::string> PlatformsToTry(const DisplayEnvironment& environment)
{
    std::vector<std::string> names;
    if (!environment.platform.empty()) {
        std::string_view rest = environment.platform;
        while (!rest.empty()) {
            const std::string_view entry = rest.substr(0, rest.find(';'));
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
            if (const std::string_view name = entry.substr(0, entry.find(':')); !name.empty())
                names.push_back(Lowered(name));
        }
        return names;
    }
    if (!environment.waylandDisplay.empty() || environment.sessionType == "wayland")
        names.emplace_back("wayland");
    names.emplace_back("xcb");
    return names;
}

bool X11Reachable(const DisplayEnvironment& environment, const DisplayProbes& probes, Findings& findings)
{
    if (environment.x11Display.empty()) {
        findings.Add("DISPLAY is not set");
        return false;
    }
    if (probes.x11Answers(environment.x11Display))
        return true;
    if (environment.x11DisplayArgument)
        findings.Add("no X server answers on -display " + environment.x11Display, "-display");
    else
        findings.Add("no X server answers on DISPLAY=" + environment.x11Display, "DISPLAY");
    return false;
}

bool WaylandReachable(const DisplayEnvironment& environment, const DisplayProbes& probes, Findings& findings)
{
    // A connection the parent opened for us is the toolkit's to judge.
    if (!environment.waylandSocket.empty())
        return true;
    // The client library's own default name, and its rule for where names live.
    const std::string name = environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    std::string path = name;
    if (!name.starts_with('/')) {
        if (environment.runtimeDir.empty()) {
            findings.Add(
                "XDG_RUNTIME_DIR is not set, so the Wayland display " + name + " cannot be found", "XDG_RUNTIME_DIR");
            return false;
        }
        path = environment.runtimeDir + '/' + name;
    }
    if (!probes.waylandAnswers(path)) {
        findings.Add("no Wayland compositor answers on " + path,
            environment.waylandDisplay.empty() ? std::string() : "WAYLAND_DISPLAY");
        return false;
    }
    if (probes.waylandPluginInstalled(environment.pluginPath))
        return true;
    findings.waylandPluginMissing = true;
    return false;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : std::string(separator)) + part;
    return text;
}

// An option as the toolkit compares it: "--name" reads as "-name".
std::string_view OptionName(const char* argument)
{
    std::string_view option(argument);
    if (option.starts_with("--"))
        option.remove_prefix(1);
    return option;
}

} // namespace

void ReadToolkitArguments(DisplayEnvironment& environment, std::span<char* const> arguments)
{
    // First the toolkit's own pass, before any plugin loads. Its options with
    // a value take the next argument, whatever it says; three X11 aliases
    // count only while the platforms to try start with xcb.
    std::string platforms
        = environment.platform.empty() ? Joined(PlatformsToTry(environment), ";") : environment.platform;
    std::vector<const char*> left; // what the platform plugin is given
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const char* argument = arguments[i];
        if (argument == nullptr)
            continue;
        const std::string_view option = OptionName(argument);
        const bool xcbFirst = Lowered(platforms).starts_with("xcb");
        if (option == "-platformpluginpath") {
            if (++i < arguments.size())
                environment.pluginPath = arguments[i];
        } else if (option == "-platform") {
            if (++i < arguments.size()) {
                platforms = environment.platform = arguments[i];
                environment.platformArgument = true;
            }
        } else if (option == "-platformtheme" || option == "-qwindowgeometry" || option == "-qwindowtitle"
            || option == "-qwindowicon"
            || (xcbFirst && (option == "-geometry" || option == "-title" || option == "-icon"))) {
            ++i;
        } else {
            left.push_back(argument);
        }
    }
    // Then the X11 plugin's pass over what is left: these take a value only
    // when one follows. An empty name leaves it to DISPLAY.
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::string_view option = OptionName(left[i]);
        if ((option == "-display" || option == "-name" || option == "-visual") && i + 1 < left.size()) {
            if (const std::string_view value = left[++i]; option == "-display" && !value.empty()) {
                environment.x11Display = value;
                environment.x11DisplayArgument = true;
            }
        }
    }
}

std::string MissingDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes)
{
    Findings findings;
    for (const std::string& platform : PlatformsToTry(environment)) {
        if (platform == "xcb") {
            if (X11Reachable(environment, probes, findings))
                return {};
        } else if (platform.starts_with("wayland")) {
            if (WaylandReachable(environment, probes, findings))
                return {};
        } else {
            // offscreen, vnc, a framebuffer...: no display of ours to check.
            return {};
        }
    }

    if (findings.waylandPluginMissing) {
        std::string line = "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed";
        if (!findings.reasons.empty())
            line += " (and " + Joined(findings.reasons, ", and ") + ")";
        return line + "; install qt6-wayland\n";
    }
    // A platform asked for by name is why the others were not tried.
    if (!environment.platform.empty()) {
        const std::string asker = environment.platformArgument ? "-platform" : "QT_QPA_PLATFORM";
        findings.reasons.insert(findings.reasons.begin(), asker + " asks for " + environment.platform);
        findings.namesToCheck.insert(findings.namesToCheck.begin(), asker);
    }
    std::string line = "spantree: no display found (" + Joined(findings.reasons, ", and ") + "); ";
    if (findings.namesToCheck.empty())
        line += "to run without a screen";
    else
        line += "check " + Joined(findings.namesToCheck, " and ") + ", or run without a screen";
    return line + ": xvfb-run " + environment.startCommand + '\n';
}

std::string MissingDisplay(std::span<char* const> arguments)
{
    DisplayEnvironment environment = ProcessDisplayEnvironment();
    ReadToolkitArguments(environment, arguments);
    // Every display the check could ask about: told that none answers, it
    // tries each platform in turn. They are then asked all at once.
    std::set<std::string> x11Displays;
    std::set<std::string> waylandSockets;
    const auto noneAnswers = [](std::set<std::string>& asked) {
        return [&asked](const std::string& name) {
            asked.insert(name);
            return false;
        };
    };
    MissingDisplay(environment,
        DisplayProbes{.x11Answers = noneAnswers(x11Displays),
            .waylandAnswers = noneAnswers(waylandSockets),
            .waylandPluginInstalled = [](const std::string&) { return false; }});
    const DisplayAnswers answers = AskDisplays(x11Displays, waylandSockets);
    const auto answered = [](const std::set<std::string>& names) {
        return [&names](const std::string& name) { return names.contains(name); };
    };
    return MissingDisplay(environment,
        DisplayProbes{.x11Answers = answered(answers.x11Displays),
            .waylandAnswers = answered(answers.waylandSockets),
            .waylandPluginInstalled = WaylandPluginInstalled});
}
