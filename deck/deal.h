// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/library.h"

#include <random>
#include <string>
#include <vector>

// The copies of one deal: up to PairCount photos from as many different groups
// of look-alikes, the groups and the photo in each drawn at random.
std::vector<std::string> DrawDeal(const std::vector<UsablePhoto>& photos, std::mt19937_64& random);
