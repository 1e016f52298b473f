/*
 * Runs HTTP GET requests without blocking, on libcurl's multi interface. Get starts a transfer and
 * returns its id; the transfer advances only when Poll is called, and Poll also delivers the
 * callbacks. Cancel and Shutdown drop requests without calling back. The shared state has no lock,
 * so all calls belong on one thread.
 */
#include "engine/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

namespace {

// libcurl and the two dozen libraries it brings are opened with the first request, not at
// start: a run that never asks the network never loads them.
struct Curl {
  // decltype takes each signature from curl's header without using the function itself, so these
  // members create no link to the library.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

// The library's entry points, or null when it cannot be opened.
const Curl* OpenCurl() {
  // Runs once; a failure is remembered as well, and later requests don't try again.
  static const Curl* opened = []() -> const Curl* {
    // The handle isn't closed, so the function pointers stay valid until the process ends.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Curl c;
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      // One missing function makes the whole library count as unavailable.
      ok = ok && fn;
    };
    get(c.global_init, "curl_global_init");
    get(c.global_cleanup, "curl_global_cleanup");
    get(c.multi_init, "curl_multi_init");
    get(c.multi_cleanup, "curl_multi_cleanup");
    get(c.multi_add_handle, "curl_multi_add_handle");
    get(c.multi_remove_handle, "curl_multi_remove_handle");
    get(c.multi_perform, "curl_multi_perform");
    get(c.multi_info_read, "curl_multi_info_read");
    get(c.easy_init, "curl_easy_init");
    get(c.easy_cleanup, "curl_easy_cleanup");
    get(c.easy_setopt, "curl_easy_setopt");
    get(c.easy_getinfo, "curl_easy_getinfo");
    get(c.easy_strerror, "curl_easy_strerror");
    return ok ? &c : nullptr;
  }();
  return opened;
}

// Only called once a request has opened the library.
const Curl& Lib() {
  return *OpenCurl();
}

// libcurl keeps raw pointers to this object, its body callback data and its error buffer. It must
// stay at one address until the easy handle is cleaned up, which is why the map holds it by
// unique_ptr.
struct Transfer {
  Http::Id id = 0;
  CURL* easy = nullptr;
  Http::Callback callback;
  size_t maxBytes = 0;
  bool tooLarge = false;
  std::string body;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// A response waiting for its callback. Poll uses the same type for transfers that have just
// finished.
struct Early {
  Http::Id id;
  Http::Callback callback;
  Http::Response response;
};

struct State {
  CURLM* multi = nullptr;
  Http::Id nextId = 1;
  std::map<Http::Id, std::unique_ptr<Transfer>> transfers;
  // Requests that failed before reaching libcurl; answered on the next Poll so callbacks
  // never run inside Get.
  std::vector<Early> early;
  // Ids cancelled by a callback while Poll still holds their finished responses.
  std::vector<Http::Id> cancelledInPoll;
  // True only while Poll runs callbacks.
  bool polling = false;
};

State& S() {
  static State state;
  return state;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Also limits bodies that declare no length. With a cap of 1000 and 900 bytes stored, a chunk of
  // 200 is refused; a body of exactly 1000 passes.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes libcurl abort the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

std::string TransportError(CURLcode code, const Transfer& t) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_COULDNT_CONNECT: {
      // libcurl has one code for all failed connections; the system's errno tells a refusal from
      // the rest.
      long osErrno = 0;
      Lib().easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osErrno);
      return osErrno == ECONNREFUSED ? "connection refused" : "could not connect";
    }
    case CURLE_COULDNT_RESOLVE_HOST:
      return "host not found";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "protocol not allowed";
    case CURLE_URL_MALFORMAT:
      return "malformed URL";
    case CURLE_FILESIZE_EXCEEDED:
      return "body too large";
    case CURLE_WRITE_ERROR:
      // The flag tells OnBody's own abort from other write errors.
      if (t.tooLarge) return "body too large";
      break;
    default:
      break;
  }
  std::string text = Lib().easy_strerror(code);
  // The buffer starts zeroed, so an empty one means libcurl gave no further detail.
  if (t.errorBuffer[0]) text += std::string(": ") + t.errorBuffer;
  return text;
}

// Needs the easy handle still open, since status and errno are read from it. A transport failure
// returns no body, though the status may already be set.
Http::Response Finish(CURLcode code, Transfer& t) {
  Http::Response r;
  long status = 0;
  Lib().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = int(status);
  if (code != CURLE_OK) {
    r.error = TransportError(code, t);
    return r;
  }
  r.body = std::move(t.body);
  // Only 200 counts as success. A 404, or even a 204, sets an error but still hands over the body.
  r.ok = r.status == 200;
  if (!r.ok) {
    r.error = "HTTP status " + std::to_string(r.status);
    if (r.status >= 300 && r.status < 400) r.error += " (redirect not followed)";
  }
  return r;
}

bool Configure(Transfer& t, const Http::Request& request) {
  CURL* e = t.easy;
  // libcurl copies the URL, so the request needn't outlive Get.
  bool ok = Lib().easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
  Lib().easy_setopt(e, CURLOPT_PRIVATE, &t);
  Lib().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  Lib().easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  Lib().easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // Zero would select libcurl's default connect timeout and, on the next line, no total limit at
  // all; at least 1 ms is passed instead.
  Lib().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.connectTimeoutMs));
  Lib().easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, request.totalTimeoutMs));
  // A declared length above the cap fails before any byte arrives.
  Lib().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
  Lib().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // A library that doesn't know this option makes the request fail, rather than run without the
  // protocol limit.
  ok = ok && Lib().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  // Keeps libcurl from using signals for timeouts, which doesn't mix with threads.
  Lib().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  Lib().easy_setopt(e, CURLOPT_USERAGENT, "Redoubt/" REDOUBT_VERSION);
  return ok;
}

}  // namespace

Http::Id Http::Get(const Request& request, Callback callback) {
  State& s = S();
  // True for the first request and for the first one after Shutdown. Without the library, multi
  // stays null and the request ends in the early queue.
  if (!s.multi && OpenCurl()) {
    Lib().global_init(CURL_GLOBAL_DEFAULT);
    s.multi = Lib().multi_init();
  }
  // Failed requests get an id too, so they can be cancelled before Poll answers them.
  Id id = s.nextId++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->callback = std::move(callback);
  t->maxBytes = request.maxBytes;
  t->easy = s.multi ? Lib().easy_init() : nullptr;
  if (!s.multi || !t->easy || !Configure(*t, request) ||
      Lib().multi_add_handle(s.multi, t->easy) != CURLM_OK) {
    if (t->easy) Lib().easy_cleanup(t->easy);
    Response r;
    r.error = "request could not be started";
    s.early.push_back({id, std::move(t->callback), std::move(r)});
    return id;
  }
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl stay
  // valid.
  s.transfers.emplace(id, std::move(t));
  return id;
}

void Http::Cancel(Id id) {
  State& s = S();
  // During callbacks the finished responses sit in Poll's local list, out of reach of the searches
  // below; Poll checks this list instead.
  if (s.polling) s.cancelledInPoll.push_back(id);
  std::erase_if(s.early, [id](const Early& e) { return e.id == id; });
  auto it = s.transfers.find(id);
  if (it == s.transfers.end()) return;
  // The handle must leave the multi handle before it is cleaned up.
  Lib().multi_remove_handle(s.multi, it->second->easy);
  Lib().easy_cleanup(it->second->easy);
  s.transfers.erase(it);
}

void Http::Poll() {
  State& s = S();
  // Taking the queue first means a request that fails inside a callback waits for the next Poll.
  std::vector<Early> done = std::move(s.early);
  s.early.clear();
  if (s.multi && !s.transfers.empty()) {
    int running = 0;
    Lib().multi_perform(s.multi, &running);  // never waits: only does what is ready
    int left = 0;
    while (CURLMsg* msg = Lib().multi_info_read(s.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      Lib().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // Copied now because the message is no longer valid once its handle is removed.
      CURLcode code = msg->data.result;
      Response r = Finish(code, *t);
      done.push_back({t->id, std::move(t->callback), std::move(r)});
      Lib().multi_remove_handle(s.multi, t->easy);
      Lib().easy_cleanup(t->easy);
      s.transfers.erase(t->id);
    }
  }
  // Callbacks last: they may start or cancel requests.
  s.polling = true;
  for (Early& e : done) {
    // Checked before each callback, because an earlier one may have cancelled this request: if A
    // and B both finished and A's callback cancels B, B's is skipped.
    bool cancelled = std::find(s.cancelledInPoll.begin(), s.cancelledInPoll.end(), e.id) !=
                     s.cancelledInPoll.end();
    if (!cancelled && e.callback) e.callback(e.response);
  }
  s.polling = false;
  s.cancelledInPoll.clear();
}

size_t Http::Pending() {
  // Responses that Poll is delivering are no longer counted, so the last callback can see 0.
  return S().transfers.size() + S().early.size();
}

void Http::Shutdown() {
  State& s = S();
  // With no multi handle there are no transfers, so Lib isn't used when the library was never
  // opened.
  for (auto& [id, t] : s.transfers) {
    Lib().multi_remove_handle(s.multi, t->easy);
    Lib().easy_cleanup(t->easy);
  }
  s.transfers.clear();
  s.early.clear();
  if (s.multi) {
    Lib().multi_cleanup(s.multi);
    // Null lets a later Get initialise libcurl again.
    s.multi = nullptr;
    Lib().global_cleanup();
  }
}

}  // namespace eng
