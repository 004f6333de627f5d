// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/displaycheck.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "app/displayprobe.h"

namespace {

// Why the displays that were tried cannot be used.
struct Findings {
    // Kept in the order the platforms were tried, which is the order the message gives them in.
    std::vector<std::string> reasons;
    // Settings the user could correct, each listed once; may stay empty even when there are
    // reasons.
    std::vector<std::string> variablesToCheck;
    // Kept apart from the reasons because it leads to a different message with its own advice.
    bool waylandPluginMissing = false;

    // Without a variable only the reason is recorded, for cases where no setting is at fault.
    void Add(std::string reason, std::string variable = {})
    {
        reasons.push_back(std::move(reason));
        if (!variable.empty()
            && std::find(variablesToCheck.begin(), variablesToCheck.end(), variable) == variablesToCheck.end())
            variablesToCheck.push_back(std::move(variable));
    }
};

// The platforms the toolkit tries, in its order: those QT_QPA_PLATFORM names
// (each may carry ":options"), or else Wayland first in a Wayland session,
// then X11, its default here.
std::vector<std::string> PlatformsToTry(const DisplayEnvironment& environment)
{
    std::vector<std::string> names;
    if (!environment.platform.empty()) {
        std::string_view rest = environment.platform;
        while (!rest.empty()) {
            const std::string_view entry = rest.substr(0, rest.find(';'));
            // The extra 1 drops the semicolon, and the minimum covers the last entry, which has
            // none. For wayland;xcb this removes 7 + 1 = 8 characters, then 3 of the remaining 3.
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
            // Options are cut off at the first colon, and entries without a name, as between two
            // semicolons, are skipped.
            if (const std::string_view name = entry.substr(0, entry.find(':')); !name.empty())
                names.emplace_back(name);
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
        // No variable is passed: an unset DISPLAY is stated as a reason but not offered as
        // something to check.
        findings.Add("DISPLAY is not set");
        return false;
    }
    if (probes.x11Answers(environment.x11Display))
        return true;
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
    // A name that starts with a slash is already a full path and needs no runtime directory.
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
        // WAYLAND_DISPLAY is worth checking only if it supplied the name; the default wayland-0
        // came from no variable.
        findings.Add("no Wayland compositor answers on " + path,
            environment.waylandDisplay.empty() ? std::string() : "WAYLAND_DISPLAY");
        return false;
    }
    // Asked only once a compositor has answered, so the plugin is called missing only when it is
    // what stands in the way.
    if (probes.waylandPluginInstalled())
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

} // namespace

std::string MissingDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes)
{
    Findings findings;
    // The first usable platform settles the matter, and the reasons gathered from earlier ones are
    // dropped with it.
    for (const std::string& platform : PlatformsToTry(environment)) {
        if (platform == "xcb") {
            if (X11Reachable(environment, probes, findings))
                return {};
        } else if (platform.starts_with("wayland")) {
            // The prefix test also brings names such as wayland-egl here.
            if (WaylandReachable(environment, probes, findings))
                return {};
        } else {
            // offscreen, vnc, a framebuffer...: no display of ours to check.
            return {};
        }
    }

    // A missing plugin outranks the other reasons: a failed X11 attempt is then only added in
    // brackets.
    if (findings.waylandPluginMissing) {
        std::string line = "spantree: this Wayland session needs Qt's Wayland plugin, which is not installed";
        if (!findings.reasons.empty())
            line += " (and " + Joined(findings.reasons, ", and ") + ")";
        return line + "; install qt6-wayland\n";
    }
    // A platform asked for by name is why the others were not tried.
    if (!environment.platform.empty()) {
        // Put in front so that the request is read before its failure: with xcb asked for and
        // DISPLAY unset, the brackets hold "QT_QPA_PLATFORM asks for xcb, and DISPLAY is not set".
        findings.reasons.insert(findings.reasons.begin(), "QT_QPA_PLATFORM asks for " + environment.platform);
        findings.variablesToCheck.insert(findings.variablesToCheck.begin(), "QT_QPA_PLATFORM");
    }
    std::string line = "spantree: no display found (" + Joined(findings.reasons, ", and ") + "); ";
    // Empty when there are reasons but no setting to correct, as when only an unset DISPLAY was
    // found.
    if (findings.variablesToCheck.empty())
        line += "to run without a screen";
    else
        line += "check " + Joined(findings.variablesToCheck, " and ") + ", or run without a screen";
    return line + ": xvfb-run " + environment.startCommand + '\n';
}

std::string MissingDisplay()
{
    // Only here do the process's environment and the real probes come in; the other overload works
    // on whatever it is handed.
    return MissingDisplay(ProcessDisplayEnvironment(),
        DisplayProbes{.x11Answers = X11DisplayAnswers,
            .waylandAnswers = WaylandSocketAnswers,
            .waylandPluginInstalled = WaylandPluginInstalled});
}
