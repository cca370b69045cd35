#pragma once
/// The free-spin timer: counts down to the last free spin + 900 s and then dispatches
/// `GetFreeSpine`. Keeps no time of its own beyond the record's `SpineSave`.

#include <chrono>

#include "engine/core/Ref.h"
#include "game/data/CountDownt.h"
#include "game/data/PlayerRecords.h"
#include "game/frame/EventStruct.h"
#include "game/frame/HandlerList.h"
#include "game/frame/Singleton.h"

namespace game {

class CountSpineTime : public Singleton<CountSpineTime> {
 public:
  using Span = std::chrono::seconds;

  engine::Ref<CountDownt> countDownt;
  Span timeNeeded{0};

  void Fields(engine::FieldVisitor& f) override { f("countDownt", countDownt); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { Show(); }

  /// The record's spin state; null without a `DataManager`.
  SpinSave* _SpinSave() const;
  /// Starts the countdown unless the free spin is available.
  void Show();

  bool AddActionUpdate(const Handler<Span>& actionUpdate) { return lstUpDateAcion.Add(actionUpdate); }
  void RemoveActionUpdate(const Handler<Span>& actionUpdate) { lstUpDateAcion.Remove(actionUpdate.key); }
  template <class C, class M>
  bool AddActionUpdate(C* r, M m) {
    return AddActionUpdate(MakeHandler(r, m));
  }
  template <class C, class M>
  void RemoveActionUpdate(C* r, M m) {
    RemoveActionUpdate(MakeHandler(r, m));
  }

 private:
  void OnGetFreeSpine(const EventStruct::GetFreeSpine&) { Show(); }
  HandlerList<Span> lstUpDateAcion{"CountSpineTime: this tick listener"};
};

}  // namespace game
