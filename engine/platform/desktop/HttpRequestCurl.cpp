// HTTP on the desktop: libcurl on a worker thread.
#include <curl/curl.h>

#include <atomic>
#include <thread>

#include "engine/platform/HttpRequest.h"

namespace engine::platform {

namespace {

struct Sink {
  std::string* body;
  std::size_t limit;
};

// libcurl passes the body in pieces, and taking fewer bytes than offered makes it fail the
// transfer. With a limit of 1000 and 900 bytes held, a piece of 200 is dropped whole and the 900
// stay; a total of exactly 1000 is accepted.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink->body->size() + n > sink->limit) return 0;  // aborts the transfer
  sink->body->append(data, n);
  return n;
}

class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(std::string url, double timeout, std::size_t maxBody, Done done) {
    // Once per process, before any thread uses libcurl.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
    // The thread uses this object's members, and done runs on it rather than on the caller's
    // thread.
    m_worker = std::thread([this, url = std::move(url), timeout, maxBody, done = std::move(done)] {
      HttpAnswer answer;
      Sink sink{&answer.body, maxBody};
      CURLcode rc = CURLE_FAILED_INIT;
      if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        curl_easy_cleanup(curl);
      }
      // Only libcurl's own result counts, so a 404 or an unfollowed redirect is still transferred.
      // Without a handle, rc keeps CURLE_FAILED_INIT.
      answer.transferred = rc == CURLE_OK;
      if (!answer.transferred) answer.error = curl_easy_strerror(rc);
      done(std::move(answer));
      // Cleared last, so running() turns false only once done has returned.
      m_running = false;
    });
  }
  // Blocks until the transfer and done are over; done must not destroy the request, as a thread
  // cannot join itself.
  ~CurlRequest() override {
    if (m_worker.joinable()) m_worker.join();
  }
  bool running() const override { return m_running; }

 private:
  std::atomic<bool> m_running{true};
  std::thread m_worker;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Start(std::string url, double timeoutSeconds, std::size_t maxBody,
                                                Done done) {
  return std::make_unique<CurlRequest>(std::move(url), timeoutSeconds, maxBody, std::move(done));
}

}  // namespace engine::platform
