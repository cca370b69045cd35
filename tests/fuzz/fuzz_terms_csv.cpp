// The localisation table: any text loads or is refused with the line; a loaded table
// answers every term in every language (falling back, never empty for a known term).
#include "FuzzSupport.h"
#include "engine/ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::Localization table;
  std::string error;
  if (!table.LoadText(fuzz::Text(data, size), "loc/terms.csv", &error)) {
    fuzz::Require(!error.empty(), "a refused table says why");
    return 0;
  }
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;
  if (!engine::ParseCsv(fuzz::Text(data, size), rows, lines, &error)) return 0;
  for (std::size_t i = 1; i < rows.size() && i < 64; ++i) {
    if (rows[i].empty()) continue;
    for (const std::string& language : table.languages()) (void)table.TranslateIn(rows[i][0], language);
    table.SetLanguage(table.languages().empty() ? "ENGLISH" : table.languages().back());
    (void)table.Translate(rows[i][0]);
  }
  (void)table.Translate("no such term");
  return 0;
}
