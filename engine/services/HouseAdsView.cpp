/*
 * Builds the house ads as interface trees in code and runs the full-screen one. Create assembles a
 * canvas through the helpers below, hands the parts that change to a HouseAdView and raises the
 * engine's hold count. Update then adds up unscaled time in m_elapsed, and Refresh derives the
 * countdown, the buttons and the progress from it. A spot ends through PressClose, which reports
 * and then calls Remove, or through Remove alone, which reports nothing. CreateBanner uses the
 * same helpers but returns a plain canvas with no view and no hold.
 */
#include "engine/services/HouseAdsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

namespace engine {

namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1: 0xFFD54A gives 255, 213 and 74, so about
// 1.0, 0.835 and 0.29.
Color Hex(unsigned rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Placement of a node in its parent, with anchors as fractions of the parent. Callers fill it by
// position, so the order of the fields must stay: {{0, 1}, {0, 1}, {0, 0}, size} sets anchors,
// offset and size and leaves the pivot centred.
struct Box {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pos{};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
};

GameObject& Node(const std::string& name, GameObject& parent, const Box& b) {
  GameObject& go = parent.engine().CreateObject(name, &parent.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = b.anchorMin;
  rt.anchorMax = b.anchorMax;
  rt.pivot = b.pivot;
  rt.anchoredPosition = b.pos;
  rt.sizeDelta = b.size;
  return go;
}

Box Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }

Image& AddImage(GameObject& go, const std::string& sprite, Color c, bool catches = false, float slice = 0) {
  auto& img = go.AddComponent<Image>();
  if (!sprite.empty()) img.sprite = {sprite};
  img.color = c;
  img.raycastTarget = catches;
  if (slice > 0) {
    img.type = ImageType::Sliced;
    img.sliceBorder = slice;
  }
  return img;
}

Text& AddText(GameObject& go, const std::string& text, float size, Color c,
              TextAlign align = TextAlign::MiddleCenter) {
  auto& t = go.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = c;
  t.alignment = align;
  t.raycastTarget = false;
  // The lines are translated: a longer language shrinks into the same place.
  t.bestFit = true;
  t.minFontSize = size * 0.5f;
  return t;
}

// The "AD" mark in a top left corner (`topLeft`: its own top left corner from the parent's),
// at least `size` and widened to its word: "ANZEIGE" ran out of a pill made for "AD".
void AddBadge(GameObject& parent, const std::string& word, Vec2 topLeft, Vec2 size, float fontSize,
              float corner) {
  GameObject& badge = Node("AdBadge", parent, {{0, 1}, {0, 1}, {0, 0}, size});
  AddImage(badge, "art/ui/panel_dark.svg", Hex(0xFFFFFF), false, corner);
  Text& label = AddText(Node("Label", badge, Fill()), word, fontSize, Hex(0xFFD54A));
  auto* rt = badge.GetComponent<RectTransform>();
  // The rounded ends take about a corner's width each.
  rt->sizeDelta.x = std::max(size.x, label.PreferredWidth() + 2.0f * corner);
  // Placed last because the width is known only once the word is measured, and the pivot is in the
  // middle: with topLeft {20, -28}, size {140, 64} and a short word the centre lands at {90, -60}.
  // With a corner of 20 the pill widens once the word needs more than 100.
  rt->anchoredPosition = {topLeft.x + rt->sizeDelta.x * 0.5f, topLeft.y - size.y * 0.5f};
}

void AddFigure(GameObject& go, const HouseAdSettings& s, const std::string& skin, const std::string& clip,
               float scale) {
  auto& f = go.AddComponent<UiFigure>();
  f.figure = {s.figure};
  f.initialSkin = skin;
  f.animationName = clip;
  f.loop = true;
  f.scale = scale;
  f.Initialize();
}

/// A line of the spots in the player's language; "{SKIN}" becomes the skin's name and "{0}"
/// the number given.
std::string Say(Engine& e, std::string_view term, const std::string& skinName = {}, int number = 0) {
  std::string text = e.Service<Localization>().Translate(term);
  auto fill = [&](std::string_view key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains its own key cannot
    // loop forever.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  };
  fill("{SKIN}", skinName);
  fill("{0}", std::to_string(number));
  return text;
}

/// What the spots call a skin: its name in the game, else nothing to promise by name.
std::string SkinName(const HouseAdSettings& s, const std::string& skin) {
  const auto it = s.skinNames.find(skin);
  return it != s.skinNames.end() ? it->second : std::string();
}

GameObject& MakeCanvas(Engine& e, const std::string& name, int sortOrder) {
  GameObject& root = e.CreateObject(name);
  root.AddComponent<Canvas>().sortOrder = sortOrder;
  // The canvas outlives its scene, so it must be destroyed explicitly: Remove does it for a spot,
  // while a banner's root is left to whoever called CreateBanner.
  e.DontDestroyOnLoad(root);
  return root;
}

/// The stage every spot shares: backdrop, sunburst, the ball on its pedestal, the pitch.
void BuildSpot(GameObject& panel, const HouseAdSettings& s, const std::string& skin, AdKind kind) {
  AddImage(Node("Backdrop", panel, Fill()), "", Hex(0x2A1E5C), true);
  // Soft rings behind the ball draw the eye to the skin.
  const Color rings[] = {Hex(0x3B2C7E), Hex(0x4A3A99), Hex(0x5E4DB5)};
  for (int i = 0; i < 3; ++i) {
    // Diameters 1000, 780 and 560: each ring is smaller than the one before, which relies on later
    // nodes drawing over earlier ones.
    const float d = 1000.0f - 220.0f * static_cast<float>(i);
    AddImage(Node("Ring" + std::to_string(i), panel, {{0.3f, 0.5f}, {0.3f, 0.5f}, {0, 10}, {d, d}}),
             "art/ui/mask_circle.svg", rings[i]);
  }
  // A cool light in the ring colours: a warm yellow over the purple reads as grey.
  AddImage(Node("Glow", panel, {{0.3f, 0.5f}, {0.3f, 0.5f}, {0, -20}, {460, 460}}), "art/ui/mask_circle.svg",
           Hex(0xB7A6FF, 0.45f));
  AddImage(Node("Pedestal", panel, {{0.3f, 0.5f}, {0.3f, 0.5f}, {0, -250}, {520, 70}}),
           "art/ui/mask_circle.svg", Hex(0x140E33, 0.55f));
  // The skin's hash picks the clip, so a skin keeps its clip for the whole run; with two clips an
  // even hash takes the first. The list must not be empty, since its size is the divisor.
  const std::string& clip = s.clips[std::hash<std::string>{}(skin) % s.clips.size()];
  AddFigure(Node("Ball", panel, {{0.3f, 0.5f}, {0.3f, 0.5f}, {0, -40}, {400, 400}}), s, skin, clip, 300);

  GameObject& pitch = Node("Pitch", panel, {{0.72f, 0.5f}, {0.72f, 0.5f}, {0, 30}, {820, 720}});
  AddText(Node("Title", pitch, {{0.5f, 1}, {0.5f, 1}, {0, -70}, {820, 150}}), "BALL QUEST", 132,
          Hex(0xFFD54A));
  Engine& e = panel.engine();
  const std::string name = SkinName(s, skin);
  AddText(Node("Subtitle", pitch, {{0.5f, 1}, {0.5f, 1}, {0, -185}, {820, 80}}),
          name.empty() ? Say(e, "ad new balls") : Say(e, "ad ball waiting", name), 54, Hex(0xFFFFFF));
  AddText(Node("Tagline", pitch, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {760, 160}}),
          Say(e, kind == AdKind::Rewarded ? "ad watch to the end" : "ad tagline"), 40, Hex(0xCFC6F5));
  GameObject& cta = Node("PlayNow", pitch, {{0.5f, 0}, {0.5f, 0}, {0, 150}, {520, 150}});
  AddImage(cta, "art/ui/button_green.svg", Hex(0xFFFFFF), true, 36);
  cta.AddComponent<Button>().pressedScale = 0.95f;
  AddText(Node("Label", cta, {{0, 0}, {1, 1}, {0, 6}, {0, 0}}), Say(e, "ad play now"), 64, Hex(0xFFFFFF));

  AddBadge(panel, Say(e, "ad badge"), {20, -28}, {140, 64}, 34, 20);
}

}  // namespace

// Builds the spot first and then fills in the view that runs it. The view copies the times and the
// skin and does not go back to the settings. Either callback may be empty.
HouseAdView& HouseAdView::Create(Engine& engine, AdKind kind, const HouseAdSettings& s,
                                 const std::string& skin, std::function<void()> earned,
                                 std::function<void()> closed) {
  GameObject& root =
      MakeCanvas(engine, kind == AdKind::Rewarded ? "HouseAd Rewarded" : "HouseAd Interstitial", s.sortOrder);
  GameObject& panel = Node("Spot", root, Fill());
  BuildSpot(panel, s, skin, kind);

  auto& view = root.AddComponent<HouseAdView>();
  view.m_kind = kind;
  view.m_skin = skin;
  view.m_closeAfter = kind == AdKind::Rewarded ? s.videoSeconds : s.interstitialCloseAfter;
  view.m_video = s.videoSeconds;
  view.m_earned = std::move(earned);
  view.m_onClose = std::move(closed);
  // The game behind a full-screen ad stands still, as on a phone that pauses the app.
  ++root.engine().time().holds;
  // Marks that this view owes one decrement; the hold is a count, so several holders can overlap.
  view.m_holding = true;

  // Countdown until the close button appears.
  GameObject& badge = Node("Countdown", panel, {{1, 1}, {1, 1}, {-90, -90}, {110, 110}});
  AddImage(badge, "art/ui/mask_circle.svg", Hex(0x140E33, 0.7f));
  view.m_countdown.Reset(&AddText(Node("Seconds", badge, Fill()), "", 52, Hex(0xFFFFFF)));
  view.m_countdownBadge.Reset(&badge);

  // Same corner and size as the countdown badge: Refresh shows exactly one of the two.
  GameObject& close = Node("btn_Close", panel, {{1, 1}, {1, 1}, {-90, -90}, {110, 110}});
  AddImage(close, "art/ui/button_round.svg", Hex(0xFFFFFF), true);
  AddImage(Node("Icon", close, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {56, 56}}), "art/ui/icons/close.svg",
           Hex(0xFFFFFF));
  auto& btn = close.AddComponent<Button>();
  btn.pressedScale = 0.9f;
  HouseAdView* self = &view;
  // The raw pointer holds because the button sits below the view's own object and goes with it.
  btn.onClick.Subscribe([self] { self->PressClose(); });
  view.m_close.Reset(&close);

  // An interstitial leaves these references null; Refresh returns before it reaches them.
  if (kind == AdKind::Rewarded) {
    GameObject& bar = Node("Progress", panel, {{0.5f, 0}, {0.5f, 0}, {0, 70}, {1500, 44}});
    AddImage(bar, "art/ui/progress_back.svg", Hex(0xFFFFFF), false, 22).borderScale = 0.8f;
    GameObject& fill = Node("Fill", bar, {{0, 0}, {1, 1}, {0, 0}, {-12, -12}});
    auto& f = AddImage(fill, "art/ui/progress_fill.svg", Hex(0xFFFFFF));
    f.type = ImageType::Filled;
    f.fillMethod = FillMethod::Horizontal;
    f.fillAmount = 0;
    view.m_progress.Reset(&f);
    view.m_progressLabel.Reset(
        &AddText(Node("Label", panel, {{0.5f, 0}, {0.5f, 0}, {0, 130}, {900, 60}}), "", 40, Hex(0xFFFFFF)));

    GameObject& notice = Node("RewardNotice", panel, {{0.72f, 0.5f}, {0.72f, 0.5f}, {0, -10}, {840, 300}});
    AddImage(notice, "art/ui/panel.svg", Hex(0xFFFFFF), false, 48);
    AddImage(Node("Tick", notice, {{0, 0.5f}, {0, 0.5f}, {130, 10}, {150, 150}}), "art/ui/icons/tick.svg",
             Hex(0xFFFFFF));
    // Shifted right to clear the tick: the tick spans 55 to 205 of the 840 units, the text 220 to
    // 800.
    AddText(Node("Title", notice, {{0, 0}, {1, 1}, {90, 40}, {-260, -120}}), Say(engine, "ad reward earned"),
            58, Hex(0x2B2340));
    AddText(Node("Hint", notice, {{0, 0}, {1, 0.5f}, {90, 14}, {-260, -40}}),
            Say(engine, "ad close to collect"), 36, Hex(0x5A4A8C));
    notice.SetActive(false);
    view.m_rewardNotice.Reset(&notice);
  }
  // Sets the first state now; until the first Update the badge and the close button would
  // otherwise both be visible.
  view.Refresh();
  return view;
}

// Sorted one below the full-screen spots: with the default order of 500 the banner sits at 499 and
// a spot covers it.
GameObject& HouseAdView::CreateBanner(Engine& engine, const HouseAdSettings& s, const std::string& skin) {
  GameObject& root = MakeCanvas(engine, "HouseAd Banner", s.sortOrder - 1);
  GameObject& bar = Node("Banner", root, {{0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0}});
  AddImage(bar, "", Hex(0x2A1E5C, 0.96f), true);
  AddImage(Node("Rule", bar, {{0, 1}, {1, 1}, {0, 0}, {0, 6}, {0.5f, 1}}), "", Hex(0xFFD54A));
  AddImage(Node("Glow", bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-560, 0}, {170, 170}}), "art/ui/mask_circle.svg",
           Hex(0xFFE27A, 0.3f));
  AddFigure(Node("Ball", bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-560, -6}, {130, 130}}), s, skin, s.clips.front(),
            110);
  AddText(Node("Title", bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 24}, {760, 64}}), "BALL QUEST", 52,
          Hex(0xFFD54A), TextAlign::MiddleLeft);
  const std::string name = SkinName(s, skin);
  AddText(Node("Line", bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-60, -30}, {760, 50}}),
          name.empty() ? Say(engine, "ad banner new balls") : Say(engine, "ad banner ball", name), 34,
          Hex(0xFFFFFF), TextAlign::MiddleLeft);
  GameObject& cta = Node("Play", bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {520, 0}, {260, 100}});
  AddImage(cta, "art/ui/button_orange.svg", Hex(0xFFFFFF), true, 36);
  cta.AddComponent<Button>().pressedScale = 0.95f;
  AddText(Node("Label", cta, {{0, 0}, {1, 1}, {0, 4}, {0, 0}}), Say(engine, "play"), 46, Hex(0xFFFFFF));
  AddBadge(bar, Say(engine, "ad badge"), {15, -14}, {82, 40}, 22, 14);
  return root;
}

// Advances the spot by unscaled time, because the view's own hold stops game time. Counting ends
// once the spot is closed, so a video closed early never earns.
void HouseAdView::Update() {
  if (m_closed) return;
  m_elapsed += gameObject().engine().time().unscaledDeltaTime;
  // The small margin absorbs rounding: sixty steps of 0.1 may add up to a hair under 6.
  if (m_kind == AdKind::Rewarded && !m_earnedFired && m_elapsed + 1e-6 >= m_video) {
    // Set before the callback, so the reward is reported once and rewardEarned is already true
    // inside it. The return after the call keeps this method from touching the view again, in case
    // the callback removed it.
    m_earnedFired = true;
    Refresh();
    if (m_earned) m_earned();
    return;
  }
  Refresh();
}

void HouseAdView::Refresh() {
  const double left = std::max(0.0, m_closeAfter - m_elapsed);
  // A rewarded video shows its close button from the start, without the countdown; only an
  // interstitial makes the player wait.
  const bool canClose = m_kind == AdKind::Rewarded ? true : left <= 1e-6;
  if (GameObject* c = m_close.Get()) c->SetActive(canClose);
  if (GameObject* b = m_countdownBadge.Get()) b->SetActive(!canClose);
  // Rounds up, so 2.1 seconds left show as 3. The margin keeps a rounding error such as
  // 3.0000000001 from showing as 4.
  if (Text* t = m_countdown.Get()) t->text = std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
  if (m_kind != AdKind::Rewarded) return;
  // A video without length counts as full, which avoids dividing by zero.
  const double frac = m_video > 0 ? std::min(1.0, m_elapsed / m_video) : 1.0;
  if (Image* p = m_progress.Get()) p->fillAmount = static_cast<float>(frac);
  if (Text* l = m_progressLabel.Get())
    l->text = m_earnedFired ? Say(gameObject().engine(), "ad reward ready")
                            : Say(gameObject().engine(), "ad reward in", {},
                                  static_cast<int>(std::ceil(m_video - m_elapsed - 1e-6)));
  if (GameObject* n = m_rewardNotice.Get()) n->SetActive(m_earnedFired);
}

bool HouseAdView::closeVisible() const {
  GameObject* c = m_close.Get();
  return !m_closed && c != nullptr && c->activeSelf();
}

// Closing is marked before the callback runs, so a second press from inside it returns false. The
// callback runs before Remove, so the view must still exist when it returns.
bool HouseAdView::PressClose() {
  if (!closeVisible()) return false;
  m_closed = true;
  auto done = std::move(m_onClose);
  if (done) done();
  Remove();
  return true;
}

void HouseAdView::Remove() {
  m_closed = true;
  ReleaseHold();
  gameObject().engine().Destroy(&gameObject());
}

void HouseAdView::OnDestroy() { ReleaseHold(); }

// Remove and OnDestroy both come here, the latter for an object destroyed some other way;
// m_holding lets only the first call lower the count. Without this the game would stay held.
void HouseAdView::ReleaseHold() {
  if (!m_holding) return;
  m_holding = false;
  int& holds = gameObject().engine().time().holds;
  if (holds > 0) --holds;
}

}  // namespace engine
