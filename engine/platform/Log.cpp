#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Process-wide on purpose: there is one standard error and one log for every engine and
// thread of the process (worker threads log too), so the switch, the sink and the lock
// that orders their lines belong to no engine.
std::atomic<bool> g_enabled{true};
std::mutex g_mutex;
Log::Sink g_sink;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (!g_enabled.load()) return;
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { g_enabled.store(enabled); }
bool Log::Enabled() { return g_enabled.load(); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

LogCapture::LogCapture() {
  m_previous = Log::SetSink([this](LogLevel level, std::string_view msg) {
    m_text += Prefix(level);
    m_text += msg;
    m_text += '\n';
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

}  // namespace engine
