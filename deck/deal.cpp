// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/deal.h"

#include "game/pair_count.h"

#include <algorithm>
#include <map>

std::vector<std::string> DrawDeal(const std::vector<UsablePhoto>& photos, std::mt19937_64& random) {
  std::map<int, std::vector<const UsablePhoto*>> groups;
  for (const UsablePhoto& photo : photos)
    groups[photo.Group].push_back(&photo);
  std::vector<const std::vector<const UsablePhoto*>*> order;
  for (const auto& [group, members] : groups)
    order.push_back(&members);
  std::shuffle(order.begin(), order.end(), random);
  std::vector<std::string> deal;
  for (const auto* members : order) {
    if (static_cast<int>(deal.size()) == PairCount)
      break;
    std::uniform_int_distribution<std::size_t> pick(0, members->size() - 1);
    deal.push_back((*members)[pick(random)]->Copy);
  }
  return deal;
}
