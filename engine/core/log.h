#pragma once
// Log: information and warning lines on standard error, capturable by tests.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // Writes one information line.
    static void info(std::string_view text);
    // Writes one warning line.
    static void warning(std::string_view text);
    // Writes one line at the given level; safe from any thread.
    static void write(LogLevel level, std::string_view text);

    // Streams the arguments into one information line.
    template <class... Args>
    static void infof(const Args&... args) { info(concat(args...)); }
    // Streams the arguments into one warning line.
    template <class... Args>
    static void warningf(const Args&... args) { warning(concat(args...)); }

    // Number of warning lines written since the process started (for the runner's report).
    static size_t warningCount();
    // Turns the standard-error echo on or off (the runner silences it for --report json).
    static void setEcho(bool echo);

    template <class... Args>
    static std::string concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects every line written while it lives; lines still reach standard error unless muted.
class LogCapture {
public:
    explicit LogCapture(bool mute = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every captured line in order.
    std::vector<LogLine> lines() const;
    // Warning lines only.
    std::vector<std::string> warnings() const;
    // Information lines only.
    std::vector<std::string> infos() const;
    // True when some captured line contains the text.
    bool contains(std::string_view text) const;
    // Forgets what was captured so far.
    void clear();

private:
    friend class Log;
    mutable std::mutex mutex;
    std::vector<LogLine> captured;
    bool mute;
    LogCapture* previous = nullptr;
};

}  // namespace ks
