#include "engine/Http.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace eng {

// The browser's fetch: it answers between frames, so finished responses wait in a queue
// for the next Poll and callbacks still run on the game's frame. The browser follows
// redirects itself and sets its own User-Agent; a server on another origin must allow
// the page's origin (CORS), otherwise the request fails as "could not connect".
namespace {

struct Transfer {
  emscripten_fetch_t* fetch = nullptr;
  Http::Callback callback;
  size_t maxBytes = 0;
  long timeoutMs = 0;
  double startedMs = 0;
};

struct Done {
  Http::Id id;
  Http::Callback callback;
  Http::Response response;
};

struct State {
  Http::Id nextId = 1;
  std::map<Http::Id, Transfer> transfers;
  std::vector<Done> done;
  std::vector<Http::Id> cancelledInPoll;
  bool polling = false;
};

State& S() {
  static State state;
  return state;
}

Http::Id IdOf(emscripten_fetch_t* f) {
  return static_cast<Http::Id>(reinterpret_cast<uintptr_t>(f->userData));
}

void OnFinished(emscripten_fetch_t* f) {
  State& s = S();
  auto it = s.transfers.find(IdOf(f));
  if (it == s.transfers.end()) return;  // cancelled: Cancel closes it
  Transfer& t = it->second;
  Http::Response r;
  r.status = f->status;
  if (f->status == 0) {
    r.error = emscripten_get_now() - t.startedMs >= double(t.timeoutMs) ? "timed out"
                                                                        : "could not connect";
  } else if (f->numBytes > t.maxBytes) {
    r.error = "body too large";
  } else {
    r.body.assign(f->data, size_t(f->numBytes));
    r.ok = r.status == 200;
    if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
  }
  s.done.push_back({it->first, std::move(t.callback), std::move(r)});
  s.transfers.erase(it);
  emscripten_fetch_close(f);
}

}  // namespace

Http::Id Http::Get(const Request& request, Callback callback) {
  State& s = S();
  const Id id = s.nextId++;
  const bool plain = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
  // Outside a page (node runs the tests) there is nothing to fetch with.
  const bool canFetch = EM_ASM_INT({ return typeof XMLHttpRequest != 'undefined'; }) != 0;
  if (!plain || !canFetch) {
    Response r;
    r.error = plain ? "could not connect" : "protocol not allowed";
    s.done.push_back({id, std::move(callback), std::move(r)});
    return id;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // One bound for the whole request: the browser has no separate connect timeout.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, request.totalTimeoutMs));
  attr.onsuccess = &OnFinished;
  attr.onerror = &OnFinished;
  attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  Transfer& t = s.transfers[id];
  t.callback = std::move(callback);
  t.maxBytes = request.maxBytes;
  t.timeoutMs = long(attr.timeoutMSecs);
  t.startedMs = emscripten_get_now();
  emscripten_fetch_t* f = emscripten_fetch(&attr, request.url.c_str());
  auto it = s.transfers.find(id);  // gone if it already failed
  if (it == s.transfers.end()) return id;
  it->second.fetch = f;
  if (!f) {
    Response r;
    r.error = "request could not be started";
    s.done.push_back({id, std::move(it->second.callback), std::move(r)});
    s.transfers.erase(it);
  }
  return id;
}

void Http::Cancel(Id id) {
  State& s = S();
  if (s.polling) s.cancelledInPoll.push_back(id);
  std::erase_if(s.done, [id](const Done& d) { return d.id == id; });
  auto it = s.transfers.find(id);
  if (it == s.transfers.end()) return;
  emscripten_fetch_t* f = it->second.fetch;
  s.transfers.erase(it);
  if (f) emscripten_fetch_close(f);  // aborts it; its handler finds no transfer
}

void Http::Poll() {
  State& s = S();
  std::vector<Done> done = std::move(s.done);
  s.done.clear();
  // Callbacks last: they may start or cancel requests.
  s.polling = true;
  for (Done& d : done) {
    const bool cancelled = std::find(s.cancelledInPoll.begin(), s.cancelledInPoll.end(), d.id) !=
                           s.cancelledInPoll.end();
    if (!cancelled && d.callback) d.callback(d.response);
  }
  s.polling = false;
  s.cancelledInPoll.clear();
}

size_t Http::Pending() {
  return S().transfers.size() + S().done.size();
}

void Http::Shutdown() {
  State& s = S();
  std::vector<emscripten_fetch_t*> open;
  for (auto& [id, t] : s.transfers)
    if (t.fetch) open.push_back(t.fetch);
  s.transfers.clear();
  s.done.clear();
  for (emscripten_fetch_t* f : open) emscripten_fetch_close(f);
}

}  // namespace eng
