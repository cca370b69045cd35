#include "game/frame/EventDispatcher.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace game {

namespace {
/// The table of one engine.
struct ListenerTable {
  std::unordered_map<std::type_index, EventDispatcher::Listener> dicListener;
};
}  // namespace

std::unordered_map<std::type_index, EventDispatcher::Listener>& EventDispatcher::Table(
    engine::Engine& engine) {
  return engine.Service<ListenerTable>().dicListener;
}

bool EventDispatcher::Listener::AddAction(const HandlerKey& hashcode, Action action,
                                          const std::string& typeName) {
  for (const Entry& e : dicAction)
    if (e.key == hashcode) {
      engine::Log::Error("EventDispatcher: this handler is already registered for " + typeName);
      return false;
    }
  dicAction.push_back({hashcode, std::make_shared<Action>(std::move(action))});
  return true;
}

void EventDispatcher::Listener::RemoveAction(const HandlerKey& hashcode) {
  auto it =
      std::find_if(dicAction.begin(), dicAction.end(), [&](const Entry& e) { return e.key == hashcode; });
  if (it != dicAction.end()) dicAction.erase(it);
}

void EventDispatcher::Listener::Dispatch(const IEventParams& eventParams) {
  // The keys already called belong to this walk only, so a dispatch of the same type from
  // inside a handler cannot make the outer walk call anyone twice.
  std::vector<HandlerKey> lstHashCode;
  auto i = static_cast<std::ptrdiff_t>(dicAction.size()) - 1;
  while (i >= 0) {
    if (i >= static_cast<std::ptrdiff_t>(dicAction.size())) {
      i = static_cast<std::ptrdiff_t>(dicAction.size()) - 1;
      if (i < 0) break;
    }
    const Entry entry = dicAction[static_cast<std::size_t>(i)];
    if (std::find(lstHashCode.begin(), lstHashCode.end(), entry.key) == lstHashCode.end()) {
      lstHashCode.push_back(entry.key);
      if (entry.action && *entry.action) (*entry.action)(eventParams);
    }
    --i;
  }
}

}  // namespace game
