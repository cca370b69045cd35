#pragma once
/// The typed event bus. Synchronous: `Dispatch` calls every listener of the record's type
/// before it returns, the most recent registration first. Each engine has its own table:
/// it outlives any dispatcher object and every scene change, and goes only with the engine.
///
/// Handlers are keyed by identity (object and method), so
///   EventDispatcher::AddListener(gameObject().engine(), this, &HeartText::OnItemChange);     // OnEnable
///   EventDispatcher::RemoveListener(gameObject().engine(), this, &HeartText::OnItemChange);  // OnDisable
/// pairs up. A listener unregisters on the opposite lifecycle step of the one on which it
/// registered. The table holds its receivers weakly: one destroyed without unregistering
/// is skipped and its entry dropped. Main thread only; registering, removing and
/// dispatching from inside a handler are allowed.

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/frame/EventStruct.h"
#include "game/frame/HandlerKey.h"
#include "game/frame/Singleton.h"

namespace game {

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  using Action = std::function<void(const IEventParams&)>;

  /// The handlers of one event type, in registration order.
  class Listener {
   public:
    /// False (and an error logged) when `hashcode` is already registered; the first stays.
    /// `life` is the receiver's life block (null for a free function).
    bool AddAction(const HandlerKey& hashcode, Action action, std::shared_ptr<engine::ObjectLife> life,
                   const std::string& typeName);
    /// An absent key is ignored.
    void RemoveAction(const HandlerKey& hashcode);
    /// Calls each entry once, from the last to the first, surviving removals by handlers.
    /// An entry whose receiver is gone is not called and is dropped.
    void Dispatch(const IEventParams& eventParams);
    /// Entries whose receiver still exists.
    std::size_t Count() const;

   private:
    struct Entry {
      HandlerKey key;
      std::shared_ptr<Action> action;  // shared: a handler may remove itself while it runs
      std::shared_ptr<engine::ObjectLife> life;
      bool Alive() const { return !life || life->target != nullptr; }
    };
    void DropDead();
    std::vector<Entry> dicAction;
  };

  /// Registers `eventCallback` with `engine` for records of type MT. False when already
  /// registered.
  template <class MT>
  static bool AddListener(engine::Engine& engine, Handler<MT> eventCallback) {
    return Table(engine)[typeid(MT)].AddAction(eventCallback.key,
                                               ConvertTo<MT>(std::move(eventCallback.call)),
                                               std::move(eventCallback.life), SingletonClassName<MT>());
  }
  template <class C, class M>
  static bool AddListener(engine::Engine& engine, C* receiver, M method) {
    return AddListener(engine, MakeHandler(receiver, method));
  }
  /// Removes the entry with `eventCallback`'s key from `engine`; nothing when absent.
  template <class MT>
  static void RemoveListener(engine::Engine& engine, const Handler<MT>& eventCallback) {
    auto& table = Table(engine);
    if (auto it = table.find(typeid(MT)); it != table.end()) it->second.RemoveAction(eventCallback.key);
  }
  template <class C, class M>
  static void RemoveListener(engine::Engine& engine, C* receiver, M method) {
    RemoveListener(engine, MakeHandler(receiver, method));
  }
  /// Calls every listener of MT in `engine` with a copy of the record; nothing when there is
  /// none.
  template <class MT>
  static void Dispatch(engine::Engine& engine, const MT& eventParams) {
    static_assert(std::is_base_of_v<IEventParams, MT>, "event records derive from IEventParams");
    auto& table = Table(engine);
    auto it = table.find(typeid(MT));
    if (it == table.end()) return;
    it->second.Dispatch(eventParams);
  }
  /// Wraps a typed handler as one on any record; the record is converted back to MT.
  template <class MT>
  static Action ConvertTo(std::function<void(const MT&)> callback) {
    return [cb = std::move(callback)](const IEventParams& p) {
      const MT copy = static_cast<const MT&>(p);
      if (cb) cb(copy);
    };
  }
  /// Entries registered for MT in `engine` whose receivers still exist.
  template <class MT>
  static std::size_t ListenerCount(engine::Engine& engine) {
    auto& table = Table(engine);
    auto it = table.find(typeid(MT));
    return it == table.end() ? 0 : it->second.Count();
  }

 private:
  /// The listeners of `engine`, by record type.
  static std::unordered_map<std::type_index, Listener>& Table(engine::Engine& engine);
};

}  // namespace game
