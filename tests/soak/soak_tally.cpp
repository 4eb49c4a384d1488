/*
 * Counts each soak action in a vector of name and count pairs searched one by one, so entries keep
 * first-seen order; Declare adds an entry at zero so EachRan can report an action that never ran.
 */
#include "soak/soak_tally.h"

#include <algorithm>

void SoakTally::Declare(const std::string& action) {
  for (const auto& entry : counts_)
    if (entry.first == action) return;
  counts_.emplace_back(action, 0);
}

void SoakTally::Count(const std::string& action) {
  for (auto& entry : counts_) {
    if (entry.first == action) {
      ++entry.second;
      return;
    }
  }
  // An action never declared is appended here with count 1, so it still shows in Text.
  counts_.emplace_back(action, 1);
}

int SoakTally::CountOf(const std::string& action) const {
  for (const auto& entry : counts_)
    if (entry.first == action) return entry.second;
  return 0;
}

bool SoakTally::EachRan() const {
  return std::all_of(counts_.begin(), counts_.end(), [](const auto& entry) { return entry.second > 0; });
}

std::string SoakTally::Text() const {
  std::string text;
  for (const auto& [action, count] : counts_) {
    if (!text.empty()) text += ' ';
    text += action + '=' + std::to_string(count);
  }
  return text;
}
