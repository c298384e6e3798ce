/*
 * Counts, captures and echoes log lines, with Log::write as the path they all take. One mutex
 * serialises the output and guards activeCapture, the newest LogCapture; captures nest by
 * remembering the one they replaced. The warning counter and echo flag are atomics, used without
 * that lock.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>

namespace ks {
namespace {
std::mutex logMutex;
LogCapture* activeCapture = nullptr;
std::atomic<size_t> warnings{0};
std::atomic<bool> echo{true};
}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }

void Log::write(LogLevel level, std::string_view text) {
    // Counted before the mute and echo checks, so silenced warnings still show in warningCount.
    if (level == LogLevel::Warning) warnings.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(logMutex);
    bool muted = false;
    if (activeCapture) {
        // Taken after logMutex, and this order must hold; the capture's readers take only this
        // inner lock.
        std::lock_guard captureLock(activeCapture->mutex);
        // Only the innermost capture receives the line; outer ones miss it.
        activeCapture->captured.push_back({level, std::string(text)});
        muted = activeCapture->mute;
    }
    if (!muted && echo.load(std::memory_order_relaxed)) {
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Warning ? "[warning]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
}

size_t Log::warningCount() { return warnings.load(std::memory_order_relaxed); }
void Log::setEcho(bool on) { echo.store(on, std::memory_order_relaxed); }

LogCapture::LogCapture(bool muteOutput) : mute(muteOutput) {
    std::lock_guard lock(logMutex);
    previous = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    // Correct only if captures end in reverse order of creation, as scoped objects do.
    activeCapture = previous;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex);
    return captured;
}

std::vector<std::string> LogCapture::warnings() const {
    std::vector<std::string> out;
    // lines() returns a copy, so the capture is not locked during the loop.
    for (const auto& line : lines())
        if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::infos() const {
    std::vector<std::string> out;
    for (const auto& line : lines())
        if (line.level == LogLevel::Info) out.push_back(line.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& line : lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex);
    captured.clear();
}

}  // namespace ks
