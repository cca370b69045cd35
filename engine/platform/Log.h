#pragma once
/// The engine's log: plain lines to stderr (or a sink set by tests). It can be switched off
/// as a whole; errors are then dropped too, as the game's "log off" switch asks.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void SetEnabled(bool enabled);
  static bool Enabled();
  /// Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

/// Collects log lines while alive (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::string& Text() const { return m_text; }
  bool Contains(std::string_view s) const { return m_text.find(s) != std::string::npos; }

 private:
  std::string m_text;
  Log::Sink m_previous;
};

}  // namespace engine
