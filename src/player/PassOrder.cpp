#include "PassOrder.h"

#include "showdata/Random.h"

namespace vp::player {

void PassOrder::StartPass(int count, bool shuffled) {
  order_.assign(count + 1, 0);
  if (shuffled) {
    showdata::SeedRandomFromClock();
    // Draw again until the value is new: every entry once, each equally likely at each place.
    std::vector<bool> used(count + 1, false);
    for (int i = 1; i <= count; ++i) {
      int v;
      do {
        v = showdata::RandomIndex(count);
      } while (used[v]);
      used[v] = true;
      order_[i] = v;
    }
  } else {
    for (int i = 1; i <= count; ++i) order_[i] = i;
  }
  position_ = 1;
  ++pass_;
}

int PassOrder::Upcoming(int count, bool shuffled) {
  if (count < 1 || pass_ != 0) return 0;
  StartPass(count, shuffled);
  position_ = 0;  // the next call of Next moves onto the first entry
  return order_[1];
}

int PassOrder::Next(int count, bool shuffled) {
  if (count < 1) return index_ = 0;
  if (pass_ == 0 || position_ + 1 > count || int(order_.size()) != count + 1)
    StartPass(count, shuffled);
  else
    ++position_;
  return index_ = order_[position_];
}

}  // namespace vp::player
