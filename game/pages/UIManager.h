#pragma once
/// The pages of the home scene (a scene singleton). Four pages are placed in the scene and
/// referenced directly; every other page is made on its first request from the templates
/// in `lstPrefPage` (as a child of this object) and found again by its type, so each type
/// is instantiated at most once per visit of the scene. It also answers the widgets' page
/// requests (`EventOpenPage`: the counters' plus opens the shop, a ball priced by the spin or
/// the daily reward opens that page).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"
#include "game/ui/EventOpenPage.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class HomeCS;
class RewardPage;
class RewardBall;

class UIManager : public Singleton<UIManager> {
 public:
  /// Shows the home page on the first frame.
  bool AutoLoadHome = true;
  // The four pages placed in the scene (the settings page keeps the base type until its
  // own class exists).
  engine::Ref<HomeCS> home;
  engine::Ref<game::RewardPage> rewardPage;
  engine::Ref<PageBase> settingPage;
  engine::Ref<game::RewardBall> rewardBall;
  /// Page templates, in search order.
  std::vector<engine::TemplateRef> lstPrefPage;
  /// Live pages: the home page, then each page made from a template.
  std::vector<engine::Ref<PageBase>> lstPage;

  HomeCS* Home() const { return home.Get(); }
  game::RewardPage* RewardPage() const { return rewardPage.Get(); }
  PageBase* SettingPage() const { return settingPage.Get(); }
  game::RewardBall* RewardBall() const { return rewardBall.Get(); }

  UIManager();
  ~UIManager() override;
  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The page of type T (or derived), drawn above its siblings; made from the first
  /// matching template when no live page fits; null when neither exists. Its active state
  /// is left as it is (a new page has its template's).
  template <class T>
  T* GetPageByType() {
    for (const auto& ref : lstPage)
      if (T* page = dynamic_cast<T*>(ref.Get())) {
        page->transform().SetAsLastSibling();
        return page;
      }
    for (std::size_t i = 0; i < lstPrefPage.size(); ++i)
      if (TemplateHas(i, [](engine::Component& c) { return dynamic_cast<T*>(&c) != nullptr; }))
        if (PageBase* made = MakePage(i)) {
          if (T* page = dynamic_cast<T*>(made)) return page;
        }
    return nullptr;
  }
  /// The open page drawn above the others (the home page left out), or null when only the
  /// home page is up: the pages made from templates and the three placed ones.
  PageBase* TopPage() const;
  /// The Back key: the top page handles it (`PageBase::OnBackKey`), or its close button
  /// (`btn_Close`, when it can be pressed) is clicked, or it is hidden (and the home page shown
  /// again when it was hidden and no other page is open). False when no page was open.
  bool CloseTopPage();
  /// The page's `btn_Close` field where it is a button that can be pressed now, else null.
  static engine::Button* CloseButtonOf(PageBase& page);
  /// Opens (activates, refreshes, brings to the front) or hides the page of type T; nothing
  /// when there is none.
  template <class T>
  void Show(bool Open) {
    T* page = GetPageByType<T>();
    if (!page) return;
    page->gameObject().SetActive(Open);
    if (!Open) return;
    page->Show();
    page->transform().SetAsLastSibling();
  }
  /// The page whose component type is registered as `typeName` ("SpinPage"), found and made
  /// as `GetPageByType` does; null when neither a live page nor a template has it. For pages
  /// a lower page knows only by name.
  PageBase* GetPageByTypeName(std::string_view typeName);
  /// Opens the page named so, as `Show<T>(true)`; false when there is none.
  bool ShowByTypeName(std::string_view typeName);

 private:
  void OnOpenPage(const EventStruct::EventOpenPage& e);
  struct Prototypes;
  /// Whether template `i`'s root holds a component for which `test` is true.
  bool TemplateHas(std::size_t i, bool (*test)(engine::Component&));
  /// Instantiates template `i` under this object; null (logged) when it fails.
  PageBase* MakePage(std::size_t i);
  std::unique_ptr<Prototypes> m_prototypes;
};

}  // namespace game
