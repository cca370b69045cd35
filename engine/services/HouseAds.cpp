/*
 * Plays the part of an ad network locally, with settings that decide how often loads fill, how
 * long they take and how often shows fail. An ad goes from Load through a delayed outcome to Show,
 * which puts up a view and reports through the ad's events. The network holds what its ads share:
 * settings, random generator, next skin and the full-screen view now showing. Ads refer to the
 * network weakly, and delayed callbacks to their ad, so either can go first. The network must live
 * in a shared_ptr, or ads it creates find no network and do nothing.
 */
#include "engine/services/HouseAds.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/HouseAdsView.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

constexpr const char* kSettingsFile = "settings/ads.json";

/// Runs `fn` after `seconds` of real time of `engine`.
void After(Engine& engine, double seconds, std::function<void()> fn) {
  Tweens::DelayedCall(engine, static_cast<float>(seconds), std::move(fn), true);
}

std::vector<std::string> AllSkins() {
  std::vector<std::string> out;
  for (int i = 0; i < 24; ++i) out.push_back(std::to_string(i));
  return out;
}

bool ReadNumber(const nlohmann::json& v, double lo, double hi, double& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Written as a negated range test so that NaN fails too; `out` changes only on success.
  if (!(d >= lo && d <= hi)) return false;
  out = d;
  return true;
}

bool ReadStrings(const nlohmann::json& v, std::vector<std::string>& out) {
  if (!v.is_array() || v.empty()) return false;
  // Gathered aside, so a bad entry halfway through leaves `out` as it was.
  std::vector<std::string> got;
  for (const auto& e : v) {
    if (!e.is_string() || e.get<std::string>().empty()) return false;
    got.push_back(e.get<std::string>());
  }
  out = std::move(got);
  return true;
}

class HouseAd final : public Ad, public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(std::weak_ptr<HouseAdNetwork> network, AdKind kind, std::string unitId, AdEvents events)
      : m_network(std::move(network)), m_kind(kind), m_unit(std::move(unitId)), m_events(std::move(events)) {}
  ~HouseAd() override { RemoveViews(); }

  AdKind kind() const override { return m_kind; }
  const std::string& unitId() const override { return m_unit; }
  bool IsLoaded() const override { return m_loaded && !m_destroyed; }

  void Load(const AdRequest&) override {
    auto net = m_network.lock();
    if (!net || m_destroyed) return;
    net->CountLoad();
    // Retires a load still waiting: after two quick calls the first callback holds 1, finds 2 and
    // reports nothing.
    const unsigned gen = ++m_generation;
    m_loaded = false;
    const bool reachable =
        net->engine().Service<Device>().InternetReachability() != Reachability::NotReachable;
    // The outcome is settled here and only reported after the delay. Without a connection no roll
    // is made, so the random sequence does not move.
    const bool fills = reachable && net->Roll(net->settings().Fill(m_kind));
    const std::string message =
        reachable ? net->settings().noFillMessage : net->settings().unreachableMessage;
    const double delay = fills ? net->settings().loadSeconds : net->settings().failSeconds;
    std::weak_ptr<HouseAd> weak = weak_from_this();
    After(net->engine(), delay, [weak, gen, fills, message] {
      auto self = weak.lock();
      if (!self || self->m_destroyed || self->m_generation != gen) return;  // a newer load or destroyed
      if (!fills) {
        if (self->m_events.failedToLoad) self->m_events.failedToLoad(message);
        return;
      }
      self->m_loaded = true;
      // Built before `loaded` runs, so a handler that calls Show has a banner to make visible.
      if (self->m_kind == AdKind::Banner) self->BuildBanner();
      if (self->m_events.loaded) self->m_events.loaded();
    });
  }

  void Show() override {
    auto net = m_network.lock();
    if (!net || m_destroyed) return;
    if (m_kind == AdKind::Banner) {
      // Remembered even when no banner exists yet; BuildBanner applies it once the load finishes.
      m_bannerWanted = true;
      if (GameObject* b = m_banner.Get()) b->SetActive(true);
      return;
    }
    if (!m_loaded) {
      if (m_events.failedToShow) m_events.failedToShow("Ad not loaded");
      return;
    }
    // Cleared before the checks below, so a show refused by another ad or by the failure roll also
    // uses up the load, and the caller must load again.
    m_loaded = false;  // a full-screen ad is shown once
    if (net->showing() != nullptr) {
      if (m_events.failedToShow) m_events.failedToShow("Another ad is showing");
      return;
    }
    if (net->Roll(net->settings().showFailRate)) {
      if (m_events.failedToShow) m_events.failedToShow("Show failed");
      return;
    }
    std::weak_ptr<HouseAd> weak = weak_from_this();
    const HouseAdSettings& s = net->settings();
    HouseAdView& view = HouseAdView::Create(
        net->engine(), m_kind, s, net->NextSkin(),
        [weak] {
          if (auto self = weak.lock(); self && !self->m_destroyed && self->m_events.earned) {
            // The network may be gone while the view is still up; the reward then falls back to
            // "reward" and 1.
            auto n = self->m_network.lock();
            self->m_events.earned(n ? n->settings().rewardType : "reward",
                                  n ? n->settings().rewardAmount : 1.0);
          }
        },
        [weak] {
          // Holding the ad here keeps it alive even if the `closed` handler drops the last outside
          // reference.
          auto self = weak.lock();
          if (!self) return;
          if (HouseAdView* v = self->m_view.Get()) v->Remove();
          self->m_view.Reset();
          // Done before `closed` is reported, so its handler can show another ad at once without
          // being refused.
          if (auto n = self->m_network.lock()) n->SetShowing(nullptr);
          if (!self->m_destroyed && self->m_events.closed) self->m_events.closed();
        });
    m_view.Reset(&view);
    // Set before `opened` runs, so a handler that asks the network already finds this view.
    net->SetShowing(&view);
    if (m_events.opened) m_events.opened();
  }

  void Hide() override {
    // Also covers a hide before the load ends: the banner is then built inactive.
    m_bannerWanted = false;
    if (GameObject* b = m_banner.Get()) b->SetActive(false);
  }

  void Destroy() override {
    // Nothing resets this, so the ad cannot be loaded or shown again; make a new one instead.
    m_destroyed = true;
    m_loaded = false;
    ++m_generation;
    RemoveViews();
  }

 private:
  void BuildBanner() {
    auto net = m_network.lock();
    if (!net) return;
    // A banner that loads again replaces its old object, which would otherwise stay in the scene
    // beside the new one.
    if (GameObject* old = m_banner.Get()) old->engine().Destroy(old);
    GameObject& b = HouseAdView::CreateBanner(net->engine(), net->settings(), net->NextSkin());
    b.SetActive(m_bannerWanted);
    m_banner.Reset(&b);
    net->SetBanner(&b);
  }
  void RemoveViews() {
    // Runs from both Destroy and the destructor; the checks and resets make the second pass do
    // nothing.
    if (HouseAdView* v = m_view.Get()) v->Remove();
    m_view.Reset();
    if (GameObject* b = m_banner.Get()) b->engine().Destroy(b);
    m_banner.Reset();
  }

  std::weak_ptr<HouseAdNetwork> m_network;
  AdKind m_kind;
  std::string m_unit;
  AdEvents m_events;
  // Number of the current load; a delayed outcome carrying another number is stale.
  unsigned m_generation = 0;
  bool m_loaded = false;
  bool m_destroyed = false;
  bool m_bannerWanted = false;
  Ref<HouseAdView> m_view;
  Ref<GameObject> m_banner;
};

}  // namespace

// Starts from the defaults and overwrites only the keys present. The first bad or unknown key
// rejects the whole object, so the caller never gets half-applied settings.
std::optional<HouseAdSettings> HouseAdSettings::FromJson(const nlohmann::json& j, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<HouseAdSettings> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("the settings are not a JSON object");
  HouseAdSettings s;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const nlohmann::json& v = it.value();
    if (k == "fillRate") {
      double all = 0;
      // One number sets all three kinds. A number out of range, such as 1.5, is not an object
      // either and so ends in the error below.
      if (ReadNumber(v, 0, 1, all)) {
        s.fillRate = {all, all, all};
        continue;
      }
      if (!v.is_object()) return fail("\"fillRate\" must be a number 0..1 or an object of them");
      for (auto f = v.begin(); f != v.end(); ++f) {
        // The slots follow the order of AdKind; kinds left out keep their default rate.
        int idx = f.key() == "banner" ? 0 : f.key() == "interstitial" ? 1 : f.key() == "rewarded" ? 2 : -1;
        if (idx < 0) return fail("\"fillRate\": unknown kind \"" + f.key() + "\"");
        if (!ReadNumber(f.value(), 0, 1, s.fillRate[idx]))
          return fail("\"fillRate." + f.key() + "\" must be 0..1");
      }
    } else if (k == "loadSeconds" || k == "failSeconds" || k == "interstitialCloseAfter") {
      double& field = k == "loadSeconds"   ? s.loadSeconds
                      : k == "failSeconds" ? s.failSeconds
                                           : s.interstitialCloseAfter;
      if (!ReadNumber(v, 0, 3600, field)) return fail("\"" + k + "\" must be seconds, 0..3600");
    } else if (k == "videoSeconds") {
      if (!ReadNumber(v, 0.1, 3600, s.videoSeconds))
        return fail("\"videoSeconds\" must be seconds, 0.1..3600");
    } else if (k == "showFailRate") {
      if (!ReadNumber(v, 0, 1, s.showFailRate)) return fail("\"showFailRate\" must be 0..1");
    } else if (k == "rewardAmount") {
      if (!ReadNumber(v, 0, 1e9, s.rewardAmount)) return fail("\"rewardAmount\" must be a number >= 0");
    } else if (k == "noFillMessage" || k == "unreachableMessage" || k == "rewardType" || k == "figure") {
      if (!v.is_string()) return fail("\"" + k + "\" must be a text");
      (k == "noFillMessage"        ? s.noFillMessage
       : k == "unreachableMessage" ? s.unreachableMessage
       : k == "rewardType"         ? s.rewardType
                                   : s.figure) = v.get<std::string>();
    } else if (k == "skins" || k == "clips") {
      // An empty list is refused, so leave the key out to keep the default.
      if (!ReadStrings(v, k == "skins" ? s.skins : s.clips))
        return fail("\"" + k + "\" must be a list of names");
    } else if (k == "skinNames") {
      if (!v.is_object()) return fail("\"skinNames\" must be an object of skin: name");
      for (auto n = v.begin(); n != v.end(); ++n) {
        if (!n.value().is_string() || n.value().get<std::string>().empty())
          return fail("\"skinNames." + n.key() + "\" must be a name");
        s.skinNames[n.key()] = n.value().get<std::string>();
      }
    } else if (k == "sortOrder") {
      // A number written as 2.0 is parsed as floating point and refused.
      if (!v.is_number_integer() || !JsonToInt(v, s.sortOrder))
        return fail("\"sortOrder\" must be a whole number");
    } else if (k == "seed") {
      // Compared at 64 bits before narrowing, so 4294967296 is refused instead of wrapping to 0.
      if (!v.is_number_unsigned() || v.get<std::uint64_t>() > UINT32_MAX)
        return fail("\"seed\" must be a whole number from 0 to 4294967295");
      s.seed = static_cast<std::uint32_t>(v.get<std::uint64_t>());
    } else if (k != "comment") {
      // An error, so that a misspelt key is noticed; only "comment" is passed over.
      return fail("unknown setting \"" + k + "\"");
    }
  }
  return s;
}

HouseAdSettings HouseAdSettings::LoadFile(const std::string& dataPath, std::string* error) {
  DataFileError fileError;
  const auto doc = LoadDataFile(dataPath, &fileError);
  // This kind of failure yields the defaults and leaves `error` untouched; the others yield the
  // defaults with a reason.
  if (!doc && fileError.kind == DataFileError::Kind::BadPath) return {};
  std::string why = fileError.Detail();
  std::optional<HouseAdSettings> s;
  // Replaces the reason only when the document was read but its content was refused.
  if (doc) s = FromJson(*doc, &why);
  if (!s) {
    if (error) *error = dataPath + ": " + why + "; the house ads keep their defaults";
    return {};
  }
  return *s;
}

HouseAdSettings HouseAdNetwork::Defaults() {
  std::string error;
  HouseAdSettings s = HouseAdSettings::LoadFile(kSettingsFile, &error);
  if (!error.empty()) Log::Error("house ads: " + error);
  return s;
}

HouseAdNetwork::HouseAdNetwork(Engine& engine, HouseAdSettings settings) : m_engine(engine) {
  SetSettings(std::move(settings));
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::SetSettings(HouseAdSettings s) {
  // NextSkin divides by the size of this list, so it must not stay empty.
  if (s.skins.empty()) s.skins = AllSkins();
  if (s.clips.empty()) s.clips = {"Idle_Home"};
  m_settings = std::move(s);
  // Seeding again and returning to the first skin makes the same settings repeat the same outcomes
  // for the same calls.
  m_rng.seed(m_settings.seed);
  m_nextSkin = 0;
}

void HouseAdNetwork::Initialize(std::function<void(std::vector<AdapterState>)> done) {
  if (!done) return;
  std::vector<AdapterState> states{{"HouseAds", true}};
  // Posted instead of called, so `done` does not run inside Initialize.
  m_engine.mainThread().Post([done = std::move(done), states] { done(states); });
}

std::shared_ptr<Ad> HouseAdNetwork::CreateAd(AdKind kind, std::string unitId, AdEvents events) {
  return std::make_shared<HouseAd>(weak_from_this(), kind, std::move(unitId), std::move(events));
}

HouseAdView* HouseAdNetwork::showing() const { return m_showing.Get(); }
// Looks at the banner built last, whichever ad made it, and at that object's own active flag, not
// its parents'.
bool HouseAdNetwork::bannerVisible() const {
  GameObject* b = m_banner.Get();
  return b != nullptr && b->activeSelf();
}
void HouseAdNetwork::SetShowing(HouseAdView* view) { m_showing.Reset(view); }
void HouseAdNetwork::SetBanner(GameObject* banner) { m_banner.Reset(banner); }

bool HouseAdNetwork::PressClose() {
  HouseAdView* v = m_showing.Get();
  return v != nullptr && v->PressClose();
}

bool HouseAdNetwork::Roll(double chance) {
  // Certain outcomes draw no random number, so rates of 0 and 1 leave the sequence for other rolls
  // unchanged. The draw lies in [0, 1), so a chance of 0.25 succeeds about one time in four.
  if (chance >= 1.0) return true;
  if (chance <= 0.0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < chance;
}

std::string HouseAdNetwork::NextSkin() {
  // Banners and full-screen ads share the counter. With 24 skins the 25th call has a count of 24
  // and gets index 0 again.
  const std::string s = m_settings.skins[m_nextSkin % m_settings.skins.size()];
  ++m_nextSkin;
  return s;
}

}  // namespace engine
