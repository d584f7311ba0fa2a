#pragma once
#include <vector>

namespace vp::player {

// The order of one pass over a list (pictures or sounds): every entry once per pass, a fresh
// order for every pass. Positions and entries are 1-based.
class PassOrder {
 public:
  static constexpr int kBeforeFirst = 99999;

  // Moves to the next position; starts a new pass on the first call of a run or when the pass
  // is over. `shuffled` draws a random order, otherwise the pass runs 1, 2, ..., count.
  // Returns the entry at the new position (0 for an empty list).
  int Next(int count, bool shuffled);
  // The entry the next call of Next gives, when the run has not begun: its first pass is drawn
  // now. 0 once a pass has begun.
  int Upcoming(int count, bool shuffled);

  int Position() const { return position_; }
  int Index() const { return index_; }
  // Number of passes begun in this run (1 during the first).
  int Pass() const { return pass_; }
  const std::vector<int>& Order() const { return order_; }

 private:
  void StartPass(int count, bool shuffled);

  std::vector<int> order_;  // slot 0 unused
  int position_ = kBeforeFirst;
  int index_ = 0;
  int pass_ = 0;
};

}  // namespace vp::player
