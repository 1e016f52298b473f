#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// The ad server behind this build's two networks: it answers load requests after the
// network's load time, on the main thread, and shows the ads on the AdCard. Each network
// reads its behaviour from the settings under "/ads/<network>/":
//   "loadSeconds"  real seconds a load takes
//   "fail"         true: every load of the network fails (no fill)
// so slow and failing networks can be tried without a real one.
class LocalAdNetwork : public eng::Component {
 public:
  // The server of the current engine, created (kept across scene loads) on first use.
  static LocalAdNetwork& Get();

  static float LoadSeconds(std::string_view network, float fallback);
  static bool Fails(std::string_view network);

  // Calls done(filled) once the load time is over, unless token has expired by then (the
  // requesting unit is gone).
  void Load(std::string network, float defaultSeconds, std::weak_ptr<const void> token,
            std::function<void(bool filled)> done);

 private:
  eng::Routine IeLoad(float seconds, bool filled, std::weak_ptr<const void> token,
                      std::function<void(bool filled)> done);

  static inline eng::Ref<LocalAdNetwork> instance_;
};
