#include "game/ui/UIManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace game {

// One unattached component per registered type named on each template's root, made once,
// so a template's type can be tested without instantiating the page.
struct UIManager::Prototypes {
  std::vector<std::vector<std::unique_ptr<engine::Component>>> byTemplate;
  std::vector<bool> read;
};

UIManager::UIManager() : m_prototypes(std::make_unique<Prototypes>()) {}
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
    p.read[i] = true;
    const std::string& file = lstPrefPage[i].path;
    const auto path = engine::ResolveDataPath(file);
    nlohmann::json doc;
    if (path) {
      std::ifstream in(*path);
      std::stringstream text;
      text << in.rdbuf();
      doc = nlohmann::json::parse(text.str(), nullptr, false);
    }
    const nlohmann::json* root = nullptr;
    if (doc.is_object()) {
      if (auto it = doc.find("root"); it != doc.end() && it->is_object())
        root = &*it;
      else if (auto o = doc.find("objects"); o != doc.end() && o->is_array() && !o->empty())
        root = &(*o)[0];
    }
    if (!root) {
      engine::Log::Error("UIManager: page template " + file + " cannot be read");
    } else if (auto comps = root->find("components"); comps != root->end() && comps->is_array()) {
      for (const auto& c : *comps)
        if (c.is_object() && c.contains("type") && c["type"].is_string())
          if (auto made = gameObject().engine().types().Create(c["type"].get<std::string>()))
            p.byTemplate[i].push_back(std::move(made));
    }
  }
  for (const auto& c : p.byTemplate[i])
    if (test(*c)) return true;
  return false;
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
  lstPage.emplace_back(page);
  r.root->transform().SetAsLastSibling();
  return page;
}

}  // namespace game
