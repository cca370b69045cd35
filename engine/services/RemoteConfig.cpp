#include "engine/services/RemoteConfig.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
class DefaultsOnly final : public RemoteConfigBase {
 public:
  void Fetch(double, std::function<void(bool)> done) override {
    if (done) done(false);
  }
};

void Deliver(Engine& engine, std::function<void(bool)> done, bool ok) {
  if (!done) return;
  engine.mainThread().Post([done = std::move(done), ok] { done(ok); });
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t n = size * count;
  if (body->size() + n > HttpRemoteConfig::kMaxBody) return 0;  // aborts the transfer
  body->append(data, n);
  return n;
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
  m_active = std::move(*m_fetched);
  m_fetched.reset();
  return true;
}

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
    : m_engine(engine), m_url(std::move(url)), m_timeout(timeoutSeconds) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpRemoteConfig::~HttpRemoteConfig() {
  if (m_worker.joinable()) m_worker.join();
}

std::optional<RemoteConfigService::Values> HttpRemoteConfig::ParseBody(std::string_view body,
                                                                       std::string* why) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = "the answer is not a JSON object";
    return std::nullopt;
  }
  Values out;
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
  if (m_busy.exchange(true)) {  // one fetch at a time; the running one answers
    Deliver(m_engine, std::move(done), false);
    return;
  }
  if (m_worker.joinable()) m_worker.join();
  m_worker = std::thread([this, done = std::move(done)]() mutable {
    std::string body;
    long status = 0;
    CURLcode rc = CURLE_FAILED_INIT;
    if (CURL* curl = curl_easy_init()) {
      curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout * 1000));
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
      rc = curl_easy_perform(curl);
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_cleanup(curl);
    }
    bool ok = false;
    if (rc != CURLE_OK) {
      Log::Warning(std::string("remote configuration: fetch failed: ") + curl_easy_strerror(rc));
    } else if (status != 200) {
      Log::Warning("remote configuration: server answered " + std::to_string(status));
    } else {
      std::string why;
      if (auto values = ParseBody(body, &why)) {
        StoreFetched(std::move(*values));
        ok = true;
      } else {
        Log::Warning("remote configuration: " + why);
      }
    }
    m_busy = false;
    Deliver(m_engine, std::move(done), ok);
  });
}

}  // namespace engine
