#include "game/ui/TextNotify.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"

namespace game {

void TextNotify::Fields(engine::FieldVisitor& f) {
  f("txt_Notify", txt_Notify);
  f("y", y);
}

void TextNotify::Start() {
  if (engine::Text* t = txt_Notify.Get()) t->gameObject().SetActive(false);
}

void TextNotify::Init() { EventDispatcher::AddListener(gameObject().engine(), this, &TextNotify::OnNotice); }

void TextNotify::OnDestroy() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &TextNotify::OnNotice);
  Extentions::KillTween(tween);
  Singleton<TextNotify>::OnDestroy();
}

bool TextNotify::IsShowing() const { return txt_Notify && txt_Notify->gameObject().activeSelf(); }

void TextNotify::Show(std::string_view text) {
  engine::Text* label = txt_Notify.Get();
  if (!label) return;
  engine::GameObject& go = label->gameObject();
  if (auto* rt = go.GetComponent<engine::RectTransform>()) {
    engine::Rect parentRect{};
    bool hasParent = false;
    if (engine::Transform* parent = go.transform().parent()) {
      if (auto* prt = parent->gameObject().GetComponent<engine::RectTransform>())
        parentRect = prt->rect(), hasParent = true;
      else if (auto* canvas = parent->gameObject().GetComponent<engine::Canvas>())
        parentRect = canvas->rect(), hasParent = true;
    }
    // Placed now, so the float starts from the centre and not from where the last one was.
    // The first pass takes in the old float's move, which would otherwise win over the reset.
    if (hasParent) rt->Layout(parentRect);
    rt->anchoredPosition = {0.0f, 0.0f};
    if (hasParent) rt->Layout(parentRect);
  }
  go.SetActive(true);
  // Over every page opened since (pages are made as later siblings of the notice line).
  go.transform().SetAsLastSibling();
  label->text = std::string(text);
  Extentions::KillTween(tween);
  engine::Transform& t = go.transform();
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [&t] { return t.position().y; },
              [&t](float v) {
                engine::Vec3 p = t.position();
                p.y = v;
                t.SetPosition(p);
              },
              y, kFloat)
              .SetLink(go)
              .OnComplete([this] {
                if (engine::Text* l = txt_Notify.Get()) l->gameObject().SetActive(false);
              });
}

void TextNotify::ShowNotEnough(std::string_view addStart) {
  Show(std::string(addStart) + " " +
       gameObject().engine().Service<engine::Localization>().Translate("not enough"));
}

}  // namespace game
