#pragma once
/// The localisation service of an engine (`engine.Service<Localization>()`): a table of
/// terms (rows) by language (columns) read from a CSV file, the current language by name,
/// and a notice when it changes so every visible label follows at once. A term missing in
/// the current language falls back to English, then to the term itself, so a player never
/// sees an empty label.
///
/// The table's first row names the columns: any title for the term column, then one
/// language name per column ("ENGLISH", "VIETNAMESE", ...). Fields follow the usual CSV
/// rules: commas separate, double quotes enclose a field that holds commas, quotes or line
/// breaks, and "" inside quotes is one quote. A backslash-n inside a field is a line break.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class Localization {
 public:
  /// The language every lookup falls back to.
  static constexpr std::string_view kFallbackLanguage = "ENGLISH";

  /// Reads a table file. On any error (missing file, broken row) the previous table stays,
  /// `error` names the file and line, and false is returned.
  bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  /// Reads a table from text; `fileName` only names the source in errors.
  bool LoadText(std::string_view csv, std::string_view fileName, std::string* error = nullptr);
  /// Forgets every term and language (tests).
  void Clear();

  /// Language names in column order.
  const std::vector<std::string>& languages() const { return m_languages; }
  bool HasLanguage(std::string_view name) const { return LanguageIndex(name) >= 0; }
  /// Name of the current language ("ENGLISH" until set).
  const std::string& currentLanguage() const { return m_current; }
  /// Switches language and raises `languageChanged` (also when the table lacks the column:
  /// every lookup then falls back to English). An empty name is refused.
  bool SetLanguage(std::string_view name);

  /// The term in the current language, else in English, else the term itself.
  std::string Translate(std::string_view term) const;
  /// The term in the current language (or English); false when the table lacks it.
  bool TryTranslate(std::string_view term, std::string& out) const;
  /// The term in a named language, with the same fallbacks as `Translate`.
  std::string TranslateIn(std::string_view term, std::string_view language) const;
  std::size_t termCount() const { return m_rows.size(); }

  /// Raised after the current language changed.
  Signal<> languageChanged;
  /// Grows with every language change or table load; labels compare it to know when to
  /// translate and re-render again.
  std::uint32_t generation() const { return m_generation; }

 private:
  int LanguageIndex(std::string_view name) const;
  std::vector<std::string> m_languages;
  std::unordered_map<std::string, std::vector<std::string>> m_rows;
  std::string m_current{kFallbackLanguage};
  std::uint32_t m_generation = 1;
};

/// Splits CSV text into rows of fields. False (with `error` "line N: why") on an unclosed
/// quote or text after a closing quote.
bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::vector<int>& rowLines,
              std::string* error);

}  // namespace engine
