#pragma once
/// The drawn house ads: a full-screen spot (interstitial or rewarded video) and the bottom
/// banner, built from the interface toolkit on their own canvas above the game, kept across
/// scene loads. The full-screen spot catches every touch until it is closed.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;
struct HouseAdSettings;

class HouseAdView : public Component {
 public:
  /// Builds a full-screen spot for `skin` in `engine`; `closed` runs when its close button is
  /// pressed, `earned` when a video reaches its end.
  static HouseAdView& Create(Engine& engine, AdKind kind, const HouseAdSettings& settings,
                             const std::string& skin, std::function<void()> earned,
                             std::function<void()> closed);
  /// Builds the bottom banner (hidden) for `skin` in `engine`.
  static GameObject& CreateBanner(Engine& engine, const HouseAdSettings& settings, const std::string& skin);

  void Update() override;
  void OnDestroy() override;

  AdKind kind() const { return m_kind; }
  const std::string& skin() const { return m_skin; }
  double shownSeconds() const { return m_elapsed; }
  bool closeVisible() const;
  bool rewardEarned() const { return m_earnedFired; }
  /// Presses the close button (what a click on it does). False while it is hidden.
  bool PressClose();
  /// Takes the spot off screen without a notice.
  void Remove();

 private:
  void Refresh();
  AdKind m_kind = AdKind::Interstitial;
  std::string m_skin;
  double m_closeAfter = 0;
  double m_video = 0;
  double m_elapsed = 0;
  bool m_earnedFired = false;
  bool m_closed = false;
  bool m_holding = false;  // holds game time while on screen
  void ReleaseHold();
  std::function<void()> m_earned;
  std::function<void()> m_onClose;
  Ref<GameObject> m_close;
  Ref<Text> m_countdown;
  Ref<GameObject> m_countdownBadge;
  Ref<Image> m_progress;
  Ref<Text> m_progressLabel;
  Ref<GameObject> m_rewardNotice;
};

}  // namespace engine
