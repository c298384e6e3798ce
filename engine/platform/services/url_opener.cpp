/*
 * Checks a web address, then starts the desktop's opener as a child process. `open` passes an
 * address to the subclass's `launch` only after `acceptable` agrees. The system version keeps the
 * process ids of its children and collects the finished ones every frame, before each launch and
 * on destruction, without ever waiting for a running one.
 */
#include "engine/platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace ks {

namespace {
constexpr std::string_view kScheme = "https://";
// Longer than any store page or policy address; a runaway value is refused, not truncated.
constexpr size_t kMaxLength = 2048;

bool startsWithSchemeIgnoringCase(std::string_view address) {
    if (address.size() < kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        const char c = address[i];
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) return false;
    }
    return true;
}
}  // namespace

// `reason` is written only on refusal and is left as it was on success.
bool UrlOpener::acceptable(std::string_view address, std::string& reason) {
    if (address.empty()) {
        reason = "the address is empty";
        return false;
    }
    if (address.size() > kMaxLength) {
        reason = "the address is longer than " + std::to_string(kMaxLength) + " characters";
        return false;
    }
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            reason = "the address holds whitespace or a control character";
            return false;
        }
    }
    if (!startsWithSchemeIgnoringCase(address)) {
        reason = "only https:// addresses are opened";
        return false;
    }
    const std::string_view rest = address.substr(kScheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#' || rest.front() == ':') {
        reason = "the address names no host";
        return false;
    }
    return true;
}

bool UrlOpener::open(std::string_view address) {
    std::string reason;
    if (!acceptable(address, reason)) {
        // Quoted and cut short: the refused text may be anything.
        std::string shown(address.substr(0, 120));
        std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
        Log::warning("UrlOpener: not opening \"" + shown + "\": " + reason);
        return false;
    }
    return launch(std::string(address));
}

// --- the system's opener

SystemUrlOpener::~SystemUrlOpener() { reapFinished(); }

bool SystemUrlOpener::launch(const std::string& address) {
    reapFinished();
    // argv needs writable characters, hence the local copies. They need only last until the spawn
    // call returns.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so that value is used for the message and not
    // errno. Success means that the process started, not that a page was shown.
    if (error != 0) {
        Log::warning(std::string("UrlOpener: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    children.push_back(child);
    Log::info("UrlOpener: opening " + address);
    return true;
}

size_t SystemUrlOpener::reapFinished() {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // WNOHANG gives 0 for a child still running, which keeps it in the list; an interrupted
        // call keeps it for the next try. A collected id must be dropped, since the system may
        // reuse the number.
        const pid_t done = waitpid(child, &status, WNOHANG);
        // Gone (or not ours any more): forget it either way.
        return done == child || (done < 0 && errno != EINTR);
    });
    return children.size();
}

UrlOpener& urlOpener(Engine& engine) {
    if (UrlOpener* installed = engine.findService<UrlOpener>()) return *installed;
    if (engine.headless()) return engine.installService<UrlOpener>(std::make_unique<RecordingUrlOpener>(engine));
    return engine.installService<UrlOpener>(std::make_unique<SystemUrlOpener>(engine));
}

}  // namespace ks
