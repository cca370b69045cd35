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
                                          std::shared_ptr<engine::ObjectLife> life,
                                          const std::string& typeName) {
  DropDead();
  for (const Entry& e : dicAction)
    if (e.key == hashcode) {
      engine::Log::Error("EventDispatcher: this handler is already registered for " + typeName);
      return false;
    }
  dicAction.push_back({hashcode, std::make_shared<Action>(std::move(action)), std::move(life)});
  return true;
}

std::size_t EventDispatcher::Listener::Count() const {
  return static_cast<std::size_t>(
      std::count_if(dicAction.begin(), dicAction.end(), [](const Entry& e) { return e.Alive(); }));
}

void EventDispatcher::Listener::DropDead() {
  std::erase_if(dicAction, [](const Entry& e) { return !e.Alive(); });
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
    if (!entry.Alive()) {
      // Destroyed without unregistering: never called, and its entry goes. The walk's
      // bounds check above copes with the shorter table.
      dicAction.erase(dicAction.begin() + i);
    } else if (std::find(lstHashCode.begin(), lstHashCode.end(), entry.key) == lstHashCode.end()) {
      lstHashCode.push_back(entry.key);
      if (entry.action && *entry.action) (*entry.action)(eventParams);
    }
    --i;
  }
}

}  // namespace game
