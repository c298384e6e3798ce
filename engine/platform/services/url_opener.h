#pragma once
// UrlOpener: shows a web address in the system browser (store pages, the privacy policy). Only
// https addresses are opened, and none with spaces or control characters: the addresses come
// from configuration, but a broken or tampered file must not turn into a local file, another
// scheme or an extra argument. The real opener starts `xdg-open` with an argument vector (no
// shell) and does not wait for it; headless runs and tests get the recording double, so they
// never open a browser.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/engine.h"

namespace ks {

class UrlOpener : public EngineService {
public:
    // Opens the address; false (with a warning) when it is refused or could not be started.
    bool open(std::string_view address);
    // True when the address may be opened; otherwise `reason` says why.
    static bool acceptable(std::string_view address, std::string& reason);

protected:
    // Hands an accepted address to the system; false when that failed.
    virtual bool launch(const std::string& address) = 0;
};

// Starts `xdg-open <address>` (looked up on PATH) and reaps it once it has finished.
class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(Engine&) {}
    ~SystemUrlOpener() override;
    void beginFrame() override { reapFinished(); }
    // Collects children that have exited; returns how many are still running.
    size_t reapFinished();

protected:
    bool launch(const std::string& address) override;

private:
    std::vector<pid_t> children;
};

// Remembers what it was asked to open.
class RecordingUrlOpener : public UrlOpener {
public:
    explicit RecordingUrlOpener(Engine&) {}
    std::vector<std::string> opened;

protected:
    bool launch(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

// The engine's opener: the one installed, else the recording double when headless, else the
// system's.
UrlOpener& urlOpener(Engine& engine);

}  // namespace ks
