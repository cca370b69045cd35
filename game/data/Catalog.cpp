/*
 * Loads catalogue data into a copy of the current lists, checks the copy, and replaces the lists
 * only if no error was added. LoadText and LoadFile differ in where the document comes from and
 * both hand it to LoadDocument. As the copy starts from the present lists, files can be loaded one
 * after another, and Check also covers what earlier files brought in. Errors are appended to the
 * caller's vector.
 */
#include "game/data/Catalog.h"

#include "engine/platform/DataFile.h"
#include "game/data/ItemExtentions.h"

namespace game {

namespace {

// The two tests are independent, so one bad stack can report both problems.
void CheckStack(const ItemStack& s, const std::string& file, const std::string& field,
                std::vector<engine::LoadError>& errors) {
  if (s.ItemID == ItemID::None) errors.push_back({file, "", field, "no item"});
  if (s.Amount <= 0) errors.push_back({file, "", field, "amount must be above 0"});
}

void CheckPrice(const Price& p, const std::string& file, const std::string& field,
                std::vector<engine::LoadError>& errors) {
  // The item stack matters only for an Item price. An amount of 0 passes here, unlike in
  // CheckStack, where a reward must be above 0.
  if (p.type != Price::PriceType::Item) return;
  if (p.itemStackPrice.ItemID == ItemID::None)
    errors.push_back({file, "", field, "an Item price names no item"});
  if (p.itemStackPrice.Amount < 0) errors.push_back({file, "", field, "a price cannot be negative"});
}

}  // namespace

bool Catalog::LoadText(const std::string& text, const std::string& file,
                       std::vector<engine::LoadError>& errors) {
  engine::DataFileError error;
  const auto doc = engine::ParseDataText(text, file, &error);
  if (!doc) {
    errors.push_back({file, "", "", error.Detail()});
    return false;
  }
  return LoadDocument(*doc, file, errors);
}

bool Catalog::LoadFile(const std::string& relativePath, std::vector<engine::LoadError>& errors) {
  engine::DataFileError error;
  const auto doc = engine::LoadDataFile(relativePath, &error);
  if (!doc) {
    errors.push_back({relativePath, "", "", error.Detail()});
    return false;
  }
  return LoadDocument(*doc, relativePath, errors);
}

bool Catalog::LoadDocument(const nlohmann::json& doc, const std::string& file,
                           std::vector<engine::LoadError>& errors) {
  Catalog next = *this;
  // The caller's vector may already hold errors from other files, so success means that its size
  // did not grow: 2 before and 2 after is a success, 3 after is a failure.
  const std::size_t before = errors.size();
  // Content is checked only after the fields were read without failure, so half-read lists do not
  // add misleading errors.
  if (engine::ReadFields(next, doc, {.file = file}, errors)) next.Check(file, errors);
  if (errors.size() != before) return false;
  *this = std::move(next);
  return true;
}

void Catalog::Check(const std::string& file, std::vector<engine::LoadError>& errors) const {
  // Shared loop for the three item lists; the rule decides which ids belong in the list. A wrong
  // id in the third ball is reported as lstball[2].itemID.
  const auto items = [&](const std::vector<ItemData>& list, const char* name, auto rule,
                         const char* ruleText) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
      if (!rule(list[i].itemID)) errors.push_back({file, "", field + ".itemID", ruleText});
      CheckPrice(list[i].price, file, field + ".price", errors);
    }
  };
  items(
      lstConsum, "lstConsum",
      [](ItemID id) { return id != ItemID::None && !Extentions::IsBall(id) && !IsRandomItem(id); },
      "not a consumable or lasting item");
  items(
      lstball, "lstball", [](ItemID id) { return Extentions::IsBall(id); }, "not a ball");
  items(
      lstRandom, "lstRandom", [](ItemID id) { return IsRandomItem(id); }, "not a random placeholder");
  // The ball's number is its item id less 100, so an itemID of 103 needs BallID 3.
  for (std::size_t i = 0; i < lstball.size(); ++i)
    if (lstball[i].BallID != static_cast<int>(lstball[i].itemID) - 100)
      errors.push_back({file, "", "lstball[" + std::to_string(i) + "].BallID", "must be the ball's number"});
  // Shared loop for the three pack lists. Both indices go into the path, as in
  // lstPackShop[0].lstReward[1], to point at the exact stack.
  const auto packs = [&](const std::vector<Pack>& list, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
      if (list[i].lstReward.empty())
        errors.push_back({file, "", field + ".lstReward", "a pack gives nothing"});
      for (std::size_t r = 0; r < list[i].lstReward.size(); ++r)
        CheckStack(list[i].lstReward[r], file, field + ".lstReward[" + std::to_string(r) + "]", errors);
      CheckPrice(list[i].price, file, field + ".price", errors);
    }
  };
  packs(lstPackShop, "lstPackShop");
  packs(lstPackDailyReward, "lstPackDailyReward");
  packs(lstWheelReward, "lstWheelReward");
  // An empty calendar passes because the lists may be filled by separate files; once it holds
  // packs, there must be exactly 7. The wheel follows the same rule with 8.
  if (!lstPackDailyReward.empty() && lstPackDailyReward.size() != 7)
    errors.push_back({file, "", "lstPackDailyReward", "the calendar needs 7 packs"});
  if (!lstWheelReward.empty() && lstWheelReward.size() != 8)
    errors.push_back({file, "", "lstWheelReward", "the wheel needs 8 packs"});
}

}  // namespace game
