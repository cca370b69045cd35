#pragma once
/// One HTTP(S) GET at a time, answered by a callback. The desktop runs libcurl on a worker
/// thread and calls back there; the browser asks its own fetch and calls back on the main
/// thread between frames. Either way the callback must only hand the answer on (the remote
/// configuration posts it to the engine's main-thread queue).

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

/// What came back.
struct HttpAnswer {
  bool transferred = false;  ///< false: no answer (no connection, time-out, too large)
  long status = 0;           ///< HTTP status when transferred (200 ...)
  std::string body;          ///< at most the request's byte limit
  std::string error;         ///< why nothing was transferred
};

class HttpRequest {
 public:
  using Done = std::function<void(HttpAnswer)>;
  /// Starts a GET of `url` (http or https only, redirects not followed). `timeoutSeconds`
  /// bounds the whole request; a body over `maxBody` bytes ends it as not transferred.
  /// `done` is called exactly once, unless the request is destroyed first (in a page, before
  /// `Start` returns when the request cannot go out at all).
  static std::unique_ptr<HttpRequest> Start(std::string url, double timeoutSeconds, std::size_t maxBody,
                                            Done done);
  /// Waits for (desktop) or cancels (web) a request still running; `done` may run meanwhile.
  virtual ~HttpRequest() = default;
  /// True until `done` has been called.
  virtual bool running() const = 0;
};

}  // namespace engine::platform
