/*
 * Finds pages by type name, creates them from templates on demand and brings them to the front. A
 * lookup goes through the live pages in lstPage first, then through cached prototype components
 * that tell which template holds the type, and only a match is instantiated and added to lstPage.
 * Later requests therefore reach the same page.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"

namespace game {

// One unattached component per registered type named on each template's root, made once,
// so a template's type can be tested without instantiating the page.
struct UIManager::Prototypes {
  // Both vectors run parallel to lstPrefPage: index i here describes template i there.
  std::vector<std::vector<std::unique_ptr<engine::Component>>> byTemplate;
  std::vector<bool> read;
};

UIManager::UIManager() : m_prototypes(std::make_unique<Prototypes>()) {}
// Defined here because unique_ptr needs the complete Prototypes type to delete it, and the header
// only declares it.
UIManager::~UIManager() = default;

void UIManager::Fields(engine::FieldVisitor& f) {
  f("AutoLoadHome", AutoLoadHome);
  f("home", home);
  f("rewardPage", rewardPage);
  f("settingPage", settingPage);
  f("rewardBall", rewardBall);
  f("lstPrefPage", lstPrefPage);
}

void UIManager::Start() {
  lstPage.clear();
  // Added even when the reference is empty; lookups skip null entries.
  lstPage.push_back(home);
  if (AutoLoadHome)
    if (PageBase* h = home.Get()) h->Show();
}

bool UIManager::TemplateHas(std::size_t i, bool (*test)(engine::Component&)) {
  Prototypes& p = *m_prototypes;
  if (p.byTemplate.size() < lstPrefPage.size()) {
    p.byTemplate.resize(lstPrefPage.size());
    p.read.resize(lstPrefPage.size(), false);
  }
  if (!p.read[i]) {
    // Set before reading, so a template that cannot be read is logged once and then simply matches
    // nothing.
    p.read[i] = true;
    std::string why;
    if (const auto outline = engine::Templates::Outline(gameObject().engine(), lstPrefPage[i].path, &why)) {
      for (const std::string& type : outline->components)
        if (auto made = gameObject().engine().types().Create(type))
          p.byTemplate[i].push_back(std::move(made));
    } else {
      engine::Log::Error("UIManager: page template " + lstPrefPage[i].path + " cannot be read: " + why);
    }
  }
  for (const auto& c : p.byTemplate[i])
    if (test(*c)) return true;
  return false;
}

PageBase* UIManager::GetPageByTypeName(std::string_view typeName) {
  for (const auto& ref : lstPage) {
    PageBase* page = ref.Get();
    if (page == nullptr) continue;
    // Compares exact type names, so a base class name does not find a derived page, unlike the
    // dynamic_cast in GetPageByType.
    for (const auto& c : page->gameObject().components())
      if (c->TypeName() == typeName) {
        page->transform().SetAsLastSibling();
        return page;
      }
  }
  Prototypes& p = *m_prototypes;
  for (std::size_t i = 0; i < lstPrefPage.size(); ++i) {
    // The test's result is ignored; the call is made to fill byTemplate[i] before the loop below
    // reads it.
    TemplateHas(i, [](engine::Component&) { return false; });  // reads the template's outline once
    for (const auto& c : p.byTemplate[i])
      if (c->TypeName() == typeName) return MakePage(i);
  }
  return nullptr;
}

bool UIManager::ShowByTypeName(std::string_view typeName) {
  PageBase* page = GetPageByTypeName(typeName);
  if (page == nullptr) return false;
  page->gameObject().SetActive(true);
  page->Show();
  page->transform().SetAsLastSibling();
  return true;
}

PageBase* UIManager::MakePage(std::size_t i) {
  engine::InstantiateResult r =
      engine::Templates::Instantiate(gameObject().engine(), lstPrefPage[i], &gameObject().transform());
  if (!r.ok()) return nullptr;  // the errors are logged by the loader
  PageBase* page = r.root->GetComponent<PageBase>();
  if (!page) {
    engine::Log::Error("UIManager: page template " + lstPrefPage[i].path + " has no page on its root");
    return nullptr;
  }
  // Recorded only once a page component is found, which lets the next lookup return this instance
  // and not build a second.
  lstPage.emplace_back(page);
  r.root->transform().SetAsLastSibling();
  return page;
}

}  // namespace game
