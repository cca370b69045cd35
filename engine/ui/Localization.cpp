/*
 * Reads a CSV table of terms by language and answers lookups from it. ParseCsv splits the text
 * into rows and remembers the line each began on; LoadText checks those rows, builds a new table
 * in locals and moves it in only when every row has passed. Lookups try the requested language's
 * column, then the fallback's, and treat an empty cell as missing. A load or a language switch
 * raises m_generation before languageChanged fires, so a handler already sees the new number.
 */
#include "engine/ui/Localization.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::vector<int>& rowLines,
              std::string* error) {
  rows.clear();
  rowLines.clear();
  std::vector<std::string> row;
  std::string field;
  // `any` says a row has begun, so a final line break adds no extra row. `afterQuote` says the
  // field's closing quote has passed, after which only a comma or a line end may follow.
  bool quoted = false, afterQuote = false, any = false;
  int line = 1, rowLine = 1;
  auto endField = [&] {
    row.push_back(std::move(field));
    field.clear();
    afterQuote = false;
  };
  auto endRow = [&] {
    endField();
    // A row of one empty field is a blank line.
    if (!(row.size() == 1 && row[0].empty())) {
      rows.push_back(std::move(row));
      rowLines.push_back(rowLine);
    }
    row.clear();
    any = false;
  };
  std::size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // byte-order mark
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (!any) {
      // A quoted field may span lines, so the row's first line is noted here for error messages.
      rowLine = line;
      any = true;
    }
    if (quoted) {
      if (c == '"') {
        // Inside quotes a doubled quote is one literal quote and a single one closes the field:
        // "x""y" gives x"y.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == ',') {
      endField();
    } else if (c == '\n' || c == '\r') {
      // A carriage return with its line feed counts as one line end, which keeps the line numbers
      // right; a lone one also ends the row.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
      ++line;
    } else if (afterQuote) {
      if (error) *error = "line " + std::to_string(line) + ": text after a closing quote";
      return false;
    } else if (c == '"' && field.empty()) {
      // Only a quote at the start of a field opens quoting; in ab"c it is kept as text.
      quoted = true;
    } else {
      field += c;
    }
  }
  if (quoted) {
    if (error) *error = "line " + std::to_string(rowLine) + ": a quoted field is never closed";
    return false;
  }
  if (any) endRow();
  return true;
}

namespace {

std::string Unescape(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only a backslash followed by n is replaced; other backslashes are copied as they are.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Trim(std::string s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool Localization::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const std::string why = file.string() + ": cannot open the localisation table";
    if (error) *error = why;
    Log::Error("Localization: " + why);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), file.string(), error);
}

bool Localization::LoadText(std::string_view csv, std::string_view fileName, std::string* error) {
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;
  std::string why;
  auto fail = [&](const std::string& message) {
    const std::string full = std::string(fileName) + ": " + message;
    if (error) *error = full;
    Log::Error("Localization: " + full);
    return false;
  };
  if (!ParseCsv(csv, rows, lines, &why)) return fail(why);
  if (rows.empty()) return fail("the table is empty (a header row is needed)");
  const std::vector<std::string>& header = rows[0];
  if (header.size() < 2) return fail("line 1: the header needs a term column and at least one language");
  std::vector<std::string> languages;
  for (std::size_t c = 1; c < header.size(); ++c) {
    std::string name = Trim(header[c]);
    if (name.empty()) return fail("line 1: column " + std::to_string(c + 1) + " has no language name");
    for (const std::string& seen : languages)
      if (seen == name) return fail("line 1: language " + name + " appears twice");
    languages.push_back(std::move(name));
  }
  std::unordered_map<std::string, std::vector<std::string>> table;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string>& row = rows[r];
    const std::string at = "line " + std::to_string(lines[r]) + ": ";
    // Equal lengths let the lookups index a row by language without a range check: header column c
    // becomes language c - 1, and cell c of a row becomes value c - 1.
    if (row.size() != header.size())
      return fail(at + "has " + std::to_string(row.size()) + " fields, the header has " +
                  std::to_string(header.size()));
    std::string term = Trim(row[0]);
    if (term.empty()) return fail(at + "the term is empty");
    if (table.count(term)) return fail(at + "term \"" + term + "\" appears twice");
    std::vector<std::string> values;
    for (std::size_t c = 1; c < row.size(); ++c) values.push_back(Unescape(std::move(row[c])));
    table.emplace(std::move(term), std::move(values));
  }
  // No check can fail from here on, so an earlier error has left the old table whole. The current
  // language name is kept across loads.
  m_languages = std::move(languages);
  m_rows = std::move(table);
  ++m_generation;
  languageChanged.Emit();
  return true;
}

void Localization::Clear() {
  m_languages.clear();
  m_rows.clear();
  m_current = std::string(kFallbackLanguage);
  // No signal is raised here; the changed generation is the only notice of a clear.
  ++m_generation;
}

int Localization::LanguageIndex(std::string_view name) const {
  for (std::size_t i = 0; i < m_languages.size(); ++i)
    if (m_languages[i] == name) return static_cast<int>(i);
  return -1;
}

bool Localization::SetLanguage(std::string_view name) {
  if (name.empty()) return false;
  // An empty table gives no warning, so a language can be chosen before a table is loaded.
  if (!m_languages.empty() && !HasLanguage(name))
    Log::Warning("Localization: no column for language " + std::string(name) + "; texts show in English");
  if (m_current == name) return true;
  m_current = std::string(name);
  ++m_generation;
  languageChanged.Emit();
  return true;
}

bool Localization::TryTranslate(std::string_view term, std::string& out) const {
  const auto it = m_rows.find(std::string(term));
  if (it == m_rows.end()) return false;
  // With the current language's cell empty and "Play" in the ENGLISH column, the first pass finds
  // nothing usable and the second returns "Play". When both fail, `out` is left as it was.
  for (int index : {LanguageIndex(m_current), LanguageIndex(kFallbackLanguage)}) {
    if (index < 0) continue;
    const std::string& v = it->second[static_cast<std::size_t>(index)];
    if (!v.empty()) {
      out = v;
      return true;
    }
  }
  return false;
}

std::string Localization::Translate(std::string_view term) const {
  std::string out;
  if (TryTranslate(term, out)) return out;
  return std::string(term);
}

std::string Localization::TranslateIn(std::string_view term, std::string_view language) const {
  const auto it = m_rows.find(std::string(term));
  if (it != m_rows.end()) {
    // The same search as in TryTranslate, but m_current plays no part, and an unknown language
    // goes straight to the fallback.
    for (int index : {LanguageIndex(language), LanguageIndex(kFallbackLanguage)}) {
      if (index < 0) continue;
      const std::string& v = it->second[static_cast<std::size_t>(index)];
      if (!v.empty()) return v;
    }
  }
  return std::string(term);
}

}  // namespace engine
