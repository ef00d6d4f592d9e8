/*
 * Installs, removes and queries a systemd user unit by writing its file and running systemctl with
 * --user. Installing fills the program and folder into a template, replaces the unit file, has the
 * manager reload and then enables the unit; each step runs only if the one before succeeded.
 * Removing goes the other way but carries on after a failed disable. Results carry systemctl's own
 * output, or a message of our own when a file step fails.
 */
#include "platform/os/FinishedProgram.h"
#include "platform/os/UserService.h"

#include "platform/core/ProgramLog.h"
#include "platform/core/ReplacingFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace os {
namespace {

// systemd expands "%" specifiers in both settings; a path is taken literally.
std::string escapeSpecifiers(std::string_view text) {
    // Each percent sign is doubled: "/data/100%" becomes "/data/100%%", which systemd reads back
    // as a single one.
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

// A command's program is split at blanks unless quoted; inside quotes a backslash escapes.
std::string quotedProgram(const std::filesystem::path& program) {
    // The two escapings do not disturb each other, since doubling percent signs adds neither
    // quotes nor backslashes. A folder named a"b is written as a\"b inside the outer quotes.
    std::string out = "\"";
    for (const char c : escapeSpecifiers(program.string())) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string withValue(std::string_view line, std::string_view setting, const std::string& value) {
    // `setting` includes the equals sign, and everything after it is replaced, arguments in the
    // template included. The match is at the very start of the line, so a commented-out setting
    // stays as it is.
    return line.starts_with(setting) ? std::string(setting) + value : std::string(line);
}

class SystemdUserService final : public UserService {
public:
    explicit SystemdUserService(UserServiceSetup setup) : setup_(std::move(setup)) {}

    ServiceResult install(bool startNow) override {
        std::ifstream in(setup_.unitTemplate, std::ios::binary);
        if (!in)
            return {false, "The service unit " + setup_.unitTemplate.string() + " is missing"};
        const std::string unitTemplate{std::istreambuf_iterator<char>(in), {}};
        std::error_code error;
        std::filesystem::create_directories(setup_.unitFolder, error);
        // The file is written only if the folder could be made; one error variable serves both
        // steps and so one message covers both.
        if (!error)
            error = core::replaceFile(unitFile(),
                                      UserServiceUnitText(unitTemplate, setup_.program, setup_.dataFolder));
        if (error)
            return {false, "Cannot write " + unitFile().string() + ": " + error.message()};
        // The manager works from the units it has loaded, so it must reread the files before it is
        // asked to enable this one.
        if (ServiceResult reloaded = systemctl({"daemon-reload"}); !reloaded.succeeded)
            return reloaded;
        if (startNow)
            return systemctl({"enable", "--now", std::string(kServiceUnitName)});
        return systemctl({"enable", std::string(kServiceUnitName)});
    }

    ServiceResult remove() override {
        // Disabled while the unit file still exists, because systemctl needs it to know what to
        // undo. A failure does not stop the removal; it is kept and reported at the end.
        ServiceResult disabled = systemctl({"disable", "--now", std::string(kServiceUnitName)});
        std::error_code error;
        // A file that is already gone is not an error here: remove() then returns false and leaves
        // the error clear.
        std::filesystem::remove(unitFile(), error);
        if (error)
            return {false, "Cannot remove " + unitFile().string() + ": " + error.message()};
        ServiceResult reloaded = systemctl({"daemon-reload"});
        // A failed disable takes precedence over the outcome of the reload.
        return disabled.succeeded ? reloaded : disabled;
    }

    ServiceResult status() override {
        // "status" exits non-zero for a unit that is stopped or missing; what it says is the answer.
        ServiceResult shown = systemctl({"status", "--no-pager", std::string(kServiceUnitName)}, false);
        shown.succeeded = !shown.report.empty();
        return shown;
    }

private:
    std::filesystem::path unitFile() const { return setup_.unitFolder / kServiceUnitName; }

    ServiceResult systemctl(std::vector<std::string> arguments, bool logFailure = true) const {
        arguments.insert(arguments.begin(), {setup_.systemctl.string(), "--user"});
        const FinishedProgram finished = runToEnd(arguments);
        // The joined text is for the log only; the program is run from the separate arguments, so
        // blanks in them do no harm.
        std::string command;
        for (const std::string& argument : arguments)
            command += (command.empty() ? "" : " ") + argument;
        const bool succeeded = finished.ran && finished.exitCode == 0;
        if (!succeeded && logFailure)
            core::writeLog(command + " failed: " + finished.output);
        return {succeeded, finished.output};
    }

    UserServiceSetup setup_;
};

} // namespace

std::filesystem::path userUnitFolder() {
    // A relative value is ignored, as the XDG rules ask, and the folder under HOME is used.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "systemd" / "user";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".config" / "systemd" / "user";
}

std::string UserServiceUnitText(std::string_view unitTemplate, const std::filesystem::path& program,
                                const std::filesystem::path& workingFolder) {
    std::istringstream lines{std::string(unitTemplate)};
    std::string text;
    // Settings are replaced only where the template has them; none is added. Every line is written
    // back with a newline, so the last one gains it even if the template lacked it.
    for (std::string line; std::getline(lines, line);) {
        line = withValue(line, "ExecStart=", quotedProgram(program));
        // The folder is not put in quotes, unlike the program, because systemd takes the rest of
        // this line as the path.
        line = withValue(line, "WorkingDirectory=", escapeSpecifiers(workingFolder.string()));
        text += line + "\n";
    }
    return text;
}

std::unique_ptr<UserService> makeSystemdUserService(UserServiceSetup setup) {
    return std::make_unique<SystemdUserService>(std::move(setup));
}

} // namespace os
