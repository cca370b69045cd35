// HTTP in a page: the browser's fetch (emscripten_fetch), answered on the main thread.
// The browser follows redirects itself; the page's own rules on other origins apply.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/platform/HttpRequest.h"

namespace engine::platform {

namespace {

class FetchRequest final : public HttpRequest {
 public:
  FetchRequest(const std::string& url, double timeout, std::size_t maxBody, Done done)
      : m_done(std::move(done)), m_maxBody(maxBody) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
      // The answer is given at once: done runs before Start has returned the request to its
      // caller.
      Fail("only http and https addresses are fetched");
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(timeout * 1000);
    attr.userData = this;
    // Both outcomes share one handler, since an error status such as 404 is still an answer;
    // Finished decides by the status and size.
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    m_fetch = emscripten_fetch(&attr, url.c_str());
    if (!m_fetch) Fail("the browser refused the request");
  }
  ~FetchRequest() override {
    if (!m_fetch) return;
    m_fetch->userData = nullptr;  // its error call on closing is not an answer
    emscripten_fetch_close(m_fetch);
  }
  // The callback doubles as the running flag: it is set until the one answer is given.
  bool running() const override { return static_cast<bool>(m_done); }

 private:
  static void Finished(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchRequest*>(fetch->userData);
    if (!self) return;
    HttpAnswer answer;
    answer.status = fetch->status;
    if (fetch->status == 0) {
      answer.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    } else if (fetch->numBytes > self->m_maxBody) {
      // The whole body is already in memory here; the limit only decides whether it is handed on.
      // The status stays set in this answer.
      answer.error = "the answer is larger than " + std::to_string(self->m_maxBody) + " bytes";
    } else {
      answer.transferred = true;
      // Copied because closing the fetch below frees its data.
      answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    // Cleared before done can run, so a destructor called from done does not close the fetch
    // again.
    self->m_fetch = nullptr;
    emscripten_fetch_close(fetch);
    self->Answer(std::move(answer));
  }
  void Fail(std::string why) {
    HttpAnswer answer;
    answer.error = std::move(why);
    Answer(std::move(answer));
  }
  // Takes the callback out before calling it, so running() is already false inside done. No member
  // is touched afterwards, which lets done destroy this request. The explicit null matters because
  // a moved-from std::function has an unspecified state.
  void Answer(HttpAnswer answer) {
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done) done(std::move(answer));
  }

  Done m_done;
  std::size_t m_maxBody;
  emscripten_fetch_t* m_fetch = nullptr;
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Start(std::string url, double timeoutSeconds, std::size_t maxBody,
                                                Done done) {
  return std::make_unique<FetchRequest>(url, timeoutSeconds, maxBody, std::move(done));
}

}  // namespace engine::platform
