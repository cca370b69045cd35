/*
 * Finds, builds, stacks and closes the pages of the home scene. A request looks through the live
 * pages first, then tests each template's root components in a cache, and a page built by MakePage
 * joins lstPage so that the next request finds it. Sibling order doubles as stacking order: a
 * requested page moves last, and TopPage compares draw paths to learn which page the Back key
 * closes.
 */
#include "game/pages/UIManager.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/frame/EventDispatcher.h"
#include "game/pages/DailyRewardPage.h"
#include "game/pages/HomeCS.h"
#include "game/pages/RewardBall.h"
#include "game/pages/RewardPage.h"
#include "game/pages/ShopCS.h"
#include "game/pages/SpinPage.h"

namespace game {

// One unattached component per registered type named on each template's root, made once,
// so a template's type can be tested without instantiating the page.
struct UIManager::Prototypes {
  // Shares its index with lstPrefPage; an unreadable template keeps an empty list and so matches
  // nothing.
  std::vector<std::vector<std::unique_ptr<engine::Component>>> byTemplate;
  // Set at the first attempt, even a failed one, so an unreadable template is logged once.
  std::vector<bool> read;
};

UIManager::UIManager() : m_prototypes(std::make_unique<Prototypes>()) {}
// Defined here because unique_ptr needs the complete Prototypes type to delete it.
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
  // Home is put in first, so a lookup for it finds the placed object before any template is tried.
  lstPage.clear();
  lstPage.emplace_back(home.Get());
  if (AutoLoadHome)
    if (HomeCS* h = home.Get()) h->Show();
}

void UIManager::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &UIManager::OnOpenPage);
}
void UIManager::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &UIManager::OnOpenPage);
}

void UIManager::OnOpenPage(const EventStruct::EventOpenPage& e) {
  switch (e.page) {
    case PageRequest::Shop:
      return Show<ShopCS>(true);
    case PageRequest::Spin:
      return Show<SpinPage>(true);
    case PageRequest::Daily:
      return Show<DailyRewardPage>(true);
  }
}

// Fills the cache for template i on first use, then runs the test on the cached components. They
// are real objects, which is what lets GetPageByType test them with dynamic_cast.
bool UIManager::TemplateHas(std::size_t i, bool (*test)(engine::Component&)) {
  Prototypes& p = *m_prototypes;
  if (p.byTemplate.size() < lstPrefPage.size()) {
    p.byTemplate.resize(lstPrefPage.size());
    p.read.resize(lstPrefPage.size(), false);
  }
  if (!p.read[i]) {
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

namespace {
// Where an object comes in the drawing of its scene: its canvas's order, then its place among
// its siblings at every level from the root. A later one is drawn above an earlier one.
std::vector<int> DrawOrder(const engine::Transform& t) {
  // Built from the object up to the root, then reversed so that the root decides first. A canvas
  // of order 1, its third child and that child's first child give {1, 2, 0}, which compares above
  // {1, 1, 5}; a parent's shorter path compares below its child's.
  std::vector<int> path;
  for (const engine::Transform* n = &t; n != nullptr; n = n->parent()) {
    const engine::Transform* parent = n->parent();
    int index = 0;
    if (parent != nullptr) {
      const auto& kids = parent->children();
      index = static_cast<int>(std::find(kids.begin(), kids.end(), n) - kids.begin());
    } else if (const engine::Canvas* c = n->gameObject().GetComponent<engine::Canvas>()) {
      // The root has no parent to give it an index, so its canvas order is used, or 0 without a
      // canvas.
      index = c->sortOrder;
    }
    path.push_back(index);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// A page's own close button: its `btn_Close` field, where it is a button that can be pressed
// now. Pressing it runs whatever the page does on closing (its animation, the next pop-up).
class CloseButtonFinder final : public engine::FieldVisitor {
 public:
  engine::Button* found = nullptr;

 protected:
  void VisitRef(std::string_view n, engine::RefSlot& slot) override {
    // The match is on the name given in Fields, so a button registered under another name is not
    // found.
    if (n != "btn_Close") return;
    auto* b = dynamic_cast<engine::Button*>(slot.Target());
    if (b && b->interactable && b->gameObject().activeInHierarchy()) found = b;
  }
  void VisitBool(std::string_view, bool&) override {}
  void VisitInt(std::string_view, int&) override {}
  void VisitFloat(std::string_view, float&) override {}
  void VisitDouble(std::string_view, double&) override {}
  void VisitString(std::string_view, std::string&) override {}
  void VisitVec2(std::string_view, engine::Vec2&) override {}
  void VisitVec3(std::string_view, engine::Vec3&) override {}
  void VisitColor(std::string_view, engine::Color&) override {}
  void VisitAsset(std::string_view, engine::AssetPath&) override {}
  void VisitTemplate(std::string_view, engine::TemplateRef&) override {}
  void VisitEnum(std::string_view, int&, const engine::EnumInfo&) override {}
  void VisitList(std::string_view, engine::ListSlot&) override {}
  void VisitStruct(std::string_view, engine::StructSlot&) override {}
};
}  // namespace

// Uses the page's own Fields listing as a lookup, so the page's concrete type need not be known
// here.
engine::Button* UIManager::CloseButtonOf(PageBase& page) {
  CloseButtonFinder finder;
  page.Fields(finder);
  return finder.found;
}

PageBase* UIManager::TopPage() const {
  std::vector<PageBase*> open;
  for (const auto& ref : lstPage)
    if (PageBase* p = ref.Get(); p && p != home.Get()) open.push_back(p);
  // Start does not put these placed pages in lstPage, so they are added here; the search keeps a
  // page from being listed twice.
  for (PageBase* p : {static_cast<PageBase*>(rewardPage.Get()), settingPage.Get(),
                      static_cast<PageBase*>(rewardBall.Get())})
    if (p && std::find(open.begin(), open.end(), p) == open.end()) open.push_back(p);
  std::erase_if(open, [](PageBase* p) { return !p->gameObject().activeInHierarchy(); });
  PageBase* top = nullptr;
  std::vector<int> topOrder;
  for (PageBase* p : open) {
    std::vector<int> order = DrawOrder(p->transform());
    // Paths compare element by element from the root; on equal paths the page met first stays.
    if (top == nullptr || topOrder < order) top = p, topOrder = std::move(order);
  }
  return top;
}

bool UIManager::CloseTopPage() {
  PageBase* page = TopPage();
  if (page == nullptr) return false;
  if (page->OnBackKey()) return true;
  if (engine::Button* close = CloseButtonOf(*page)) {
    // The key counts as used even if the page's handler decides to stay open.
    close->onClick.Emit();
    return true;
  }
  // Hidden before TopPage is asked again below; still active, it would be found there and the home
  // page would not come back.
  page->gameObject().SetActive(false);
  // A full-screen page hides the home page while it is up; closing the last page open brings
  // it back (one still open under it shows it when it closes).
  if (PageBase* h = home.Get(); h && !h->gameObject().activeSelf() && TopPage() == nullptr)
    h->gameObject().SetActive(true);
  return true;
}

// Compares the exact registered name, so unlike GetPageByType it does not match a derived page by
// its base. The first template with the name decides: if building it fails, the result is null and
// later templates are not tried.
PageBase* UIManager::GetPageByTypeName(std::string_view typeName) {
  for (const auto& ref : lstPage) {
    PageBase* page = ref.Get();
    if (page == nullptr) continue;
    for (const auto& c : page->gameObject().components())
      if (c->TypeName() == typeName) {
        page->transform().SetAsLastSibling();
        return page;
      }
  }
  Prototypes& p = *m_prototypes;
  for (std::size_t i = 0; i < lstPrefPage.size(); ++i) {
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
  // Later lookups find the page through this entry; without it each request would build another
  // copy.
  lstPage.emplace_back(page);
  r.root->transform().SetAsLastSibling();
  return page;
}

}  // namespace game
