/*
 * Keeps a label showing the translation of a term: OnLocalize runs on enabling, on SetTerm and,
 * while enabled, on each languageChanged, and lets the onTranslate hooks edit the string before
 * the label takes it.
 */
#include "engine/ui/Localize.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"

namespace engine {

void Localize::Fields(FieldVisitor& f) {
  f("term", term);
  f("target", target);
}

void Localize::OnEnable() {
  m_sub = gameObject().engine().Service<Localization>().languageChanged.Subscribe([this] { OnLocalize(); });
  // The language may have changed while this was disabled and unsubscribed, so the label is
  // refreshed at once.
  OnLocalize();
}

void Localize::OnDisable() {
  gameObject().engine().Service<Localization>().languageChanged.Unsubscribe(m_sub);
  m_sub = 0;
}

void Localize::SetTerm(std::string_view t) {
  term = std::string(t);
  OnLocalize();
}

void Localize::OnLocalize() {
  Text* label = target ? target.Get() : GetComponent<Text>();
  if (!label || term.empty()) return;
  std::string translation = gameObject().engine().Service<Localization>().Translate(term);
  onTranslate.Emit(translation);
  label->text = std::move(translation);
}

}  // namespace engine
