#pragma once
/// Heart refill: while the player has fewer than 6 hearts, one is added every
/// `timeCountDown` seconds, also across restarts, because the start of the running interval
/// is kept in the record (`Time_HeartStr`). The first frame catches up the time spent away.

#include <chrono>

#include "engine/core/Ref.h"
#include "game/data/CountDownt.h"
#include "game/data/EventItemChange.h"
#include "game/frame/HandlerList.h"
#include "game/frame/Singleton.h"

namespace game {

class PlayerData;

class CountHeartTime : public Singleton<CountHeartTime> {
 public:
  using Span = std::chrono::seconds;
  static constexpr int kMaxHeart = 6;

  int timeCountDown = 10;  ///< seconds per heart; the scene sets the game's value
  engine::Ref<CountDownt> countDownt;
  Span timeNeeded{0};  ///< until the next heart; zero when full

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  Span TimeNeeded() const { return timeNeeded; }
  /// Start of the running interval (the parsed `Time_HeartStr`).
  engine::DateTime timeStart() const;
  int amoutHeart() const;

  /// Tick listeners, keyed by identity; a second registration is refused with an error.
  bool AddActionUpdate(const Handler<Span>& action) { return dicActionUpdate.Add(action); }
  void RemoveActionUpdate(const Handler<Span>& action) { dicActionUpdate.Remove(action.key); }
  template <class C, class M>
  bool AddActionUpdate(C* r, M m) {
    return AddActionUpdate(MakeHandler(r, m));
  }
  template <class C, class M>
  void RemoveActionUpdate(C* r, M m) {
    RemoveActionUpdate(MakeHandler(r, m));
  }

  /// Counts down to `timeStart` + one interval.
  void RunCountDown();

 private:
  void OnItemChange(const EventStruct::EventItemChange& e);
  void Tick(Span span);
  void Finish();
  game::PlayerData* Record() const;
  int Interval() const { return timeCountDown > 0 ? timeCountDown : 1; }

  HandlerList<Span> dicActionUpdate{"CountHeartTime: this tick listener"};
  bool m_catchingUp = false;
};

}  // namespace game
