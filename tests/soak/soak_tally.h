#pragma once
// How often each action of the soak ran, kept in the order the actions were
// declared so that summary lines of two runs line up.
#include <string>
#include <utility>
#include <vector>

class SoakTally {
 public:
  void Declare(const std::string& action);
  void Count(const std::string& action);
  int CountOf(const std::string& action) const;
  // True once every declared action has run at least once.
  bool EachRan() const;
  // "union.start=12 union.stop=4 ...".
  std::string Text() const;

 private:
  std::vector<std::pair<std::string, int>> counts_;
};
