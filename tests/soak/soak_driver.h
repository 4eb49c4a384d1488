#pragma once
// The soak: the program's windows against the sample platform, driven for
// minutes on end by actions picked at random (from a seeded generator) and
// done through the window system as a person does them, with bounded random
// pauses between them. Checks on the way that a paused or stopped search adds
// nothing; measures the window thread's longest gap and the resident memory
// after each clearing of the lists.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "e2e/real_input_test.h"
#include "soak/soak_dialogs.h"
#include "soak/soak_tally.h"

class QAbstractItemView;
class QMenu;

class SoakDriver : public RealInputTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void RunFor(double minutes, uint64_t seed, bool verbose);

 private:
  struct Action {
    std::string name;
    int weight;
    std::function<bool()> run;  // false when it did not apply (nothing done)
  };
  // Which search the program-wide search handle names: the one started last.
  enum class Owner { None, Union, HighCommission };
  // What a paused or stopped search's list and requests held when it was
  // paused or stopped; nothing may be added until it is started again. One
  // request may still reach the platform shortly after: the worker let it go
  // just before the click, and the bytes were still on their way (a busy
  // machine can hold a thread back for a while between the two).
  struct Frozen {
    int rows;
    uint64_t requests;
    double since;  // seconds into the run
    bool onItsWay = true;
  };
  // False (and the test failed) when `requests` went on past `frozen`.
  bool StillFrozen(Frozen& frozen, uint64_t requests, double now);

  void Add(const std::string& name, int weight, std::function<bool()> run);
  void AddUnionActions();
  void AddResultListActions();
  void AddHighCommissionActions();
  void AddCustomKeywordActions();
  void AddKeywordToolActions();
  void CheckFrozen();
  // Stops every search, closes the keyword tool, empties the lists, and
  // measures the resident memory once things have settled.
  void ClearEverything();

  // Helpers acting through the window system.
  QWidget* Main() { return MainWidget(); }
  void ShowPage(QWidget* window, const char* notebook, int index);
  void ShowMainPage(int index) { ShowPage(Main(), "选择夹1", index); }
  QString CaptionOf(QWidget* window, const char* button);
  bool IsEnabled(QWidget* window, const char* name);
  int RowsOf(QWidget* window, const char* list);
  // Right-clicks a row of `list` (the list's middle when it is empty) and
  // clicks `entry` of the menu that opens; false when no menu came up.
  bool ChooseFromMenu(QWidget* window, const char* list, const char* menu, const char* entry);
  // Clicks the drop-down list and moves its choice with the keyboard.
  void ChooseInCombo(QWidget* window, const char* combo);
  int Pick(int low, int high);  // inclusive
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  std::string PickKeyword();
  double Seconds() const;
  void PrintAction(double at, const std::string& name);

  std::mt19937_64 random_;
  std::vector<Action> actions_;
  SoakTally tally_;
  std::shared_ptr<SoakDialogs> dialogs_;
  std::string folder_;
  std::string keywordFile_;
  std::string otherKeywordFile_;
  Owner owner_ = Owner::None;
  std::optional<Frozen> unionFrozen_;
  std::optional<Frozen> highCommissionFrozen_;
  std::atomic<uint64_t> requests_{0};
  std::atomic<uint64_t> unionRequests_{0};
  std::atomic<uint64_t> highCommissionRequests_{0};
  uint64_t rows_ = 0;
  double startMs_ = 0;
  double rssFirst_ = 0;
  double rssLast_ = 0;
  int clears_ = 0;
  bool warm_ = false;
};
