#pragma once
/// The house network: the desktop `AdNetwork`. Its ads are the game's own: a full-screen
/// interstitial and a rewarded video that show an animated ball skin (close button after a
/// minimum time; the video earns its reward at its end and then shows a reward notice), and
/// a bottom banner. Fill rate, latency and failures are settings (data/settings/ads.json,
/// or the setters for tests), so every path of the game can be played. Nothing is contacted:
/// loads answer after a delay of real time (delayed calls that ignore the time scale), and
/// a device without internet reachability fails them as a phone would.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"

namespace engine {

class Engine;
class GameObject;
class HouseAdView;

struct HouseAdSettings {
  /// Chance, 0..1, that a load fills, per kind (banner, interstitial, rewarded).
  std::array<double, 3> fillRate{1.0, 1.0, 1.0};
  /// Real seconds from a load to its "loaded" notice.
  double loadSeconds = 0.8;
  /// Real seconds from a load to its "failed" notice (no fill, no reachability).
  double failSeconds = 1.0;
  /// Chance, 0..1, that showing a loaded full-screen ad fails.
  double showFailRate = 0.0;
  std::string noFillMessage = "No fill";
  std::string unreachableMessage = "Network unreachable";
  /// Seconds an interstitial stays before its close button appears.
  double interstitialCloseAfter = 3.0;
  /// Length of a rewarded video; the reward is earned at its end.
  double videoSeconds = 6.0;
  std::string rewardType = "reward";
  double rewardAmount = 1.0;
  /// The ball figure and what the spots show of it.
  std::string figure = "anim/ball.json";
  std::vector<std::string> skins;
  /// The name each skin goes by in the game ("5": "Tiger"), which the spots show; a skin
  /// without one is advertised without a name.
  std::map<std::string, std::string> skinNames;
  std::vector<std::string> clips{"Idle_Home", "Win"};
  /// Draw order of the ad canvases (above the game's pages).
  int sortOrder = 500;
  std::uint32_t seed = 1;

  double Fill(AdKind k) const { return fillRate[static_cast<int>(k)]; }
  /// Reads a settings object; unknown keys and wrong types are errors and nothing is kept.
  static std::optional<HouseAdSettings> FromJson(const nlohmann::json& j, std::string* error);
  /// Reads a file under the data folder; a missing or broken file gives the defaults and
  /// (when broken) an error in `error`.
  static HouseAdSettings LoadFile(const std::string& dataPath, std::string* error);
};

class HouseAdNetwork final : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
 public:
  /// Shows its ads in `engine` and answers on its frames; `engine` must outlive the network
  /// (an engine's own network goes with it).
  explicit HouseAdNetwork(Engine& engine, HouseAdSettings settings = Defaults());
  ~HouseAdNetwork() override;
  Engine& engine() const { return m_engine; }
  /// The settings of data/settings/ads.json (broken file: logged, defaults).
  static HouseAdSettings Defaults();

  void SetConsent(const AdConsent& consent) override { m_consent = consent; }
  void Initialize(std::function<void(std::vector<AdapterState>)> done) override;
  std::shared_ptr<Ad> CreateAd(AdKind kind, std::string unitId, AdEvents events) override;

  const HouseAdSettings& settings() const { return m_settings; }
  void SetSettings(HouseAdSettings s);
  void SetFillRate(AdKind kind, double rate) { m_settings.fillRate[static_cast<int>(kind)] = rate; }
  void SetLatency(double loadSeconds, double failSeconds) {
    m_settings.loadSeconds = loadSeconds;
    m_settings.failSeconds = failSeconds;
  }
  void SetShowFailRate(double rate) { m_settings.showFailRate = rate; }
  const AdConsent& consent() const { return m_consent; }
  int loadsStarted() const { return m_loads; }
  void CountLoad() { ++m_loads; }

  // What is on screen (tests, the debug overlay).
  /// The full-screen ad shown now, or null.
  HouseAdView* showing() const;
  bool bannerVisible() const;
  /// Presses the close button of the full-screen ad, as the player would; false when none
  /// is shown or its button is not visible yet.
  bool PressClose();

  // Used by the ads and views.
  bool Roll(double chance);
  std::string NextSkin();
  void SetShowing(HouseAdView* view);
  void SetBanner(GameObject* banner);

 private:
  Engine& m_engine;
  HouseAdSettings m_settings;
  AdConsent m_consent;
  std::mt19937 m_rng;
  std::size_t m_nextSkin = 0;
  int m_loads = 0;
  Ref<HouseAdView> m_showing;
  Ref<GameObject> m_banner;
};

}  // namespace engine
