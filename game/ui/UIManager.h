#pragma once
/// The pages of the home scene (a scene singleton). Four pages are placed in the scene and
/// referenced directly; every other page is made on its first request from the templates
/// in `lstPrefPage` (as a child of this object) and found again by its type, so each type
/// is instantiated at most once per visit of the scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"
#include "game/ui/PageBase.h"

namespace game {

class UIManager : public Singleton<UIManager> {
 public:
  /// Shows the home page on the first frame.
  bool AutoLoadHome = true;
  // The four pages placed in the scene. Typed as pages until their own classes exist.
  engine::Ref<PageBase> home;
  engine::Ref<PageBase> rewardPage;
  engine::Ref<PageBase> settingPage;
  engine::Ref<PageBase> rewardBall;
  /// Page templates, in search order.
  std::vector<engine::TemplateRef> lstPrefPage;
  /// Live pages: the home page, then each page made from a template.
  std::vector<engine::Ref<PageBase>> lstPage;

  PageBase* Home() const { return home.Get(); }
  PageBase* RewardPage() const { return rewardPage.Get(); }
  PageBase* SettingPage() const { return settingPage.Get(); }
  PageBase* RewardBall() const { return rewardBall.Get(); }

  UIManager();
  ~UIManager() override;
  void Fields(engine::FieldVisitor& f) override;
  void Start() override;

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
  struct Prototypes;
  /// Whether template `i`'s root holds a component for which `test` is true.
  bool TemplateHas(std::size_t i, bool (*test)(engine::Component&));
  /// Instantiates template `i` under this object; null (logged) when it fails.
  PageBase* MakePage(std::size_t i);
  std::unique_ptr<Prototypes> m_prototypes;
};

}  // namespace game
