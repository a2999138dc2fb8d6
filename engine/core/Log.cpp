/*
 * Stamps each message with the current frame and routes it to exactly one place: the active
 * capture if there is one, otherwise the sink. Sink, capture and frame live in one shared state.
 * Captures form a chain through outer_, with the innermost at its head.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

void WriteToStderr(const LogEntry& entry) {
    std::string line = Log::Line(entry);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

struct LogState {
    Log::Sink sink = WriteToStderr;
    LogCapture* capture = nullptr;
    int64_t frame = 0;
};

LogState& State() {
    // Built on the first call, so logging during static initialisation finds it ready.
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

void Log::Write(LogLevel level, std::string message) {
    LogState& state = State();
    LogEntry entry{level, std::move(message), state.frame};
    if (state.capture != nullptr) {
        state.capture->entries_.push_back(std::move(entry));
    } else if (state.sink) {
        // An empty sink drops the entry, since calling an empty std::function would throw.
        state.sink(entry);
    }
}

void Log::SetSink(Sink sink) { State().sink = std::move(sink); }
void Log::ResetSink() { State().sink = WriteToStderr; }
void Log::SetFrame(int64_t frame) { State().frame = frame; }

std::string Log::Line(const LogEntry& entry) {
    return fmt::format("[{}] {}: {}", entry.frame, ToString(entry.level), entry.message);
}

// The initialiser saves the previous capture before the body replaces it.
LogCapture::LogCapture() : outer_(State().capture) { State().capture = this; }
// Captures must end in reverse order of creation, as nested scopes do: with B inside A, ending B
// makes A active again.
LogCapture::~LogCapture() { State().capture = outer_; }

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(entries_.size());
    for (const LogEntry& entry : entries_) messages.push_back(entry.message);
    return messages;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const LogEntry& entry : entries_) {
        // Matches the whole text, not a substring.
        if (entry.level == level && entry.message == message) return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t count = 0;
    for (const LogEntry& entry : entries_) count += entry.level == level ? 1 : 0;
    return count;
}

bool LogCapture::IsQuiet() const {
    for (const LogEntry& entry : entries_) {
        if (entry.level != LogLevel::Info) return false;
    }
    return true;
}

} // namespace engine
