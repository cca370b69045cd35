#pragma once
/// The advertising network the game talks to: consent, initialisation, and ads (a bottom
/// banner, an interstitial, a rewarded video) that load, show and report what happened.
/// Notices may arrive on any thread; receivers move their work to the main thread
/// (`Engine::mainThread().Post`) before touching game state.
///
/// The desktop network is the house network (HouseAds.h): the game's own full-screen ads,
/// drawn with the interface toolkit, contacting nothing. Each engine has its network
/// (`engine.Service<AdNetwork>()`); tests install doubles with `engine.SetService<AdNetwork>`.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class AdKind { Banner, Interstitial, Rewarded };
std::string_view AdKindName(AdKind kind);

/// Sent with every load.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  std::string gender;    ///< "male", "female" or ""
  std::string birthday;  ///< "YYYY-MM-DD" or ""
  bool childDirected = false;
  std::map<std::string, std::string> extras;
};

/// Consent handed to the network before it starts.
struct AdConsent {
  bool userConsent = false;    ///< first mediation partner
  bool ageRestricted = false;  ///< first mediation partner
  bool gdprConsent = false;    ///< second mediation partner
  bool saleConsent = false;    ///< third mediation partner
  bool pauseAppWhileShowing = false;
};

/// One adapter's state after initialisation.
struct AdapterState {
  std::string name;
  bool ready = false;
};

/// What an ad reports. Any may be empty. `opened` is "opening" for a rewarded video.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void(const std::string& type, double amount)> earned;
};

/// One ad object. Load again to reuse it for the next ad of its kind.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdKind kind() const = 0;
  virtual const std::string& unitId() const = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Full-screen ads: shows a loaded ad (else `failedToShow`). Banner: makes it visible.
  virtual void Show() = 0;
  /// Banner only: hides it, keeping it loaded.
  virtual void Hide() = 0;
  /// Takes the ad off screen and drops it; no notice follows.
  virtual void Destroy() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void SetConsent(const AdConsent& consent) = 0;
  /// Starts the network; `done` gets every adapter's state (any thread).
  virtual void Initialize(std::function<void(std::vector<AdapterState>)> done) = 0;
  virtual std::shared_ptr<Ad> CreateAd(AdKind kind, std::string unitId, AdEvents events) = 0;

  /// An engine's network until another is set: a house network for it, made on first use
  /// so that its settings file is read after the data folder is known.
  static std::shared_ptr<AdNetwork> MakeDefault(Engine& engine);
};

}  // namespace engine
