#pragma once
/// Remote configuration: local defaults, a fetch that asks a server for fresh values, an
/// activation that makes the fetched values the ones read, and string reads by key. One
/// per engine (`engine.Service<RemoteConfigService>()`; none set: defaults only, every fetch
/// fails at once); the application and tests install theirs with `engine.SetService`.
/// The HTTP service fetches a JSON object over HTTP(S) from an address in the settings
/// (engine/platform/HttpRequest.h: libcurl on a worker thread on the desktop, the browser's
/// fetch in a page); with no address the fetch reports failure and the defaults stay. Values from the server
/// are outside input: they are only ever read as text.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/HttpRequest.h"

namespace engine {

class Engine;

class RemoteConfigService {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  virtual ~RemoteConfigService() = default;

  virtual void SetDefaults(Values defaults) = 0;
  /// Starts a fetch that accepts cached values no older than `cacheAgeSeconds` (0: always
  /// ask the server). `done(ok)` runs on the main thread of the service's engine.
  virtual void Fetch(double cacheAgeSeconds, std::function<void(bool ok)> done) = 0;
  /// Makes the last fetched values current. False when there was nothing new.
  virtual bool Activate() = 0;
  /// The active value, else the default, else "".
  virtual std::string GetString(std::string_view key) const = 0;

  /// An engine's service until another is set: the defaults only.
  static std::shared_ptr<RemoteConfigService> MakeDefault();
};

/// Holds defaults, fetched and active values; subclasses supply the fetch itself.
class RemoteConfigBase : public RemoteConfigService {
 public:
  void SetDefaults(Values defaults) override;
  bool Activate() override;
  std::string GetString(std::string_view key) const override;

 protected:
  /// Stores a fetch result (any thread).
  void StoreFetched(Values values);

 private:
  mutable std::mutex m_mutex;
  Values m_defaults;
  Values m_active;
  std::optional<Values> m_fetched;
};

class HttpRemoteConfig final : public RemoteConfigBase {
 public:
  /// `url` "" means no server: every fetch fails. `timeoutSeconds` bounds the whole request.
  /// Answers on `engine`'s main-thread queue; `engine` must outlive the service (its
  /// destructor waits for a fetch in flight).
  HttpRemoteConfig(Engine& engine, std::string url, double timeoutSeconds = 5.0);
  ~HttpRemoteConfig() override;
  void Fetch(double cacheAgeSeconds, std::function<void(bool ok)> done) override;

  /// Parses a server answer: a JSON object whose values are texts, numbers or booleans
  /// (each read as text). Nothing when the body is not such an object.
  static std::optional<Values> ParseBody(std::string_view body, std::string* why = nullptr);
  /// Largest answer accepted, bytes.
  static constexpr std::size_t kMaxBody = 64 * 1024;

 private:
  Engine& m_engine;
  std::string m_url;
  double m_timeout;
  std::unique_ptr<platform::HttpRequest> m_request;  // the last fetch, answered or running
};

}  // namespace engine
