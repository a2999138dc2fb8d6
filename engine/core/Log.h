#pragma once

#include <cstdint>
#include <exception>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    int64_t frame = 0;
};

// The log. Messages are the caller's exact texts: the log adds no prefix to them.
// Format texts use fmt syntax, positional ("{0}_{1}") or not; floats come out in the
// shortest form that reads back exactly.
//
//     Log::Warning("Duplicated stage id: {0}", id);
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, std::string(message)); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, std::string(message)); }
    static void Error(std::string_view message) { Write(LogLevel::Error, std::string(message)); }
    // Logs an exception without throwing it.
    static void Exception(std::string_view message) { Write(LogLevel::Exception, std::string(message)); }
    static void Exception(const std::exception& error) { Exception(std::string_view(error.what())); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Exception(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Exception, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string message);

    // Where entries go when no capture is active. The default writes Line(entry) to stderr.
    using Sink = std::function<void(const LogEntry&)>;
    static void SetSink(Sink sink);
    static void ResetSink();

    // One line per entry, no wall-clock time, so transcripts are deterministic: "[12] Warning: text".
    static std::string Line(const LogEntry& entry);

    // The frame number stamped on entries; the engine keeps it current.
    static void SetFrame(int64_t frame);
};

// Records every entry logged while it lives (innermost capture wins) instead of passing it on.
//
//     LogCapture log;
//     ...;
//     EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't Load LangTexts.Xml"));
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const;
    bool Contains(LogLevel level, std::string_view message) const;
    size_t Count(LogLevel level) const;
    // True when nothing at warning level or above was logged.
    bool IsQuiet() const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* outer_ = nullptr;
};

} // namespace engine
