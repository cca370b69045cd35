/*
 * Holds settings as strings in three sets: defaults, fetched and active. HttpRemoteConfig::Fetch
 * downloads a JSON object and stores it as fetched; readers see no change until Activate moves it
 * to active, where GetString looks before the defaults. A mutex guards the sets, and
 * HttpRemoteConfig posts its results to the engine's main thread.
 */
#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
class DefaultsOnly final : public RemoteConfigBase {
 public:
  // Answers inside the call, unlike the HTTP version, and stores nothing.
  void Fetch(double, std::function<void(bool)> done) override {
    if (done) done(false);
  }
};

void Deliver(Engine& engine, std::function<void(bool)> done, bool ok) {
  if (!done) return;
  engine.mainThread().Post([done = std::move(done), ok] { done(ok); });
}

}  // namespace

std::shared_ptr<RemoteConfigService> RemoteConfigService::MakeDefault() {
  return std::make_shared<DefaultsOnly>();
}

void RemoteConfigBase::SetDefaults(Values defaults) {
  std::lock_guard lock(m_mutex);
  m_defaults = std::move(defaults);
}

bool RemoteConfigBase::Activate() {
  std::lock_guard lock(m_mutex);
  if (!m_fetched) return false;
  // Replaces the active set as a whole, so a key absent from the new answer falls back to its
  // default. The reset below is needed because a moved-from optional still counts as filled.
  m_active = std::move(*m_fetched);
  m_fetched.reset();
  return true;
}

// Returns a copy made under the lock. An active value wins even when it is empty; an unknown key
// gives an empty string.
std::string RemoteConfigBase::GetString(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  if (auto it = m_active.find(key); it != m_active.end()) return it->second;
  if (auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
  return "";
}

void RemoteConfigBase::StoreFetched(Values values) {
  std::lock_guard lock(m_mutex);
  m_fetched = std::move(values);
}

HttpRemoteConfig::HttpRemoteConfig(Engine& engine, std::string url, double timeoutSeconds)
    : m_engine(engine), m_url(std::move(url)), m_timeout(timeoutSeconds) {}

// A request still running is waited for (desktop) or cancelled (web) by its own destructor.
HttpRemoteConfig::~HttpRemoteConfig() = default;

std::optional<RemoteConfigService::Values> HttpRemoteConfig::ParseBody(std::string_view body,
                                                                       std::string* why) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = "the answer is not a JSON object";
    return std::nullopt;
  }
  Values out;
  // Numbers and booleans become their JSON text: 5 is kept as "5" and true as "true".
  for (const auto& [key, value] : j.items()) {
    if (value.is_string())
      out[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      out[key] = value.dump();
    // Nested values are not settings we know: skipped.
  }
  return out;
}

void HttpRemoteConfig::Fetch(double /*cacheAgeSeconds*/, std::function<void(bool)> done) {
  if (m_url.empty()) {
    Deliver(m_engine, std::move(done), false);
    return;
  }
  if (m_request && m_request->running()) {  // one fetch at a time; the running one answers
    Deliver(m_engine, std::move(done), false);
    return;
  }
  // The finished request is destroyed before the next one starts.
  m_request.reset();
  // The handler uses this object, so the request must not outlive it.
  m_request = platform::HttpRequest::Start(
      m_url, m_timeout, kMaxBody, [this, done = std::move(done)](platform::HttpAnswer answer) mutable {
        bool ok = false;
        if (!answer.transferred) {
          Log::Warning("remote configuration: fetch failed: " + answer.error);
        } else if (answer.status != 200) {
          Log::Warning("remote configuration: server answered " + std::to_string(answer.status));
        } else {
          std::string why;
          if (auto values = ParseBody(answer.body, &why)) {
            StoreFetched(std::move(*values));
            ok = true;
          } else {
            Log::Warning("remote configuration: " + why);
          }
        }
        // Reached on success and on each failure above, so done hears the outcome either way.
        Deliver(m_engine, std::move(done), ok);
      });
}

}  // namespace engine
