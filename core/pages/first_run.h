#pragma once
// What the frame does about the first-run question when it first shows.

namespace qj {

class AppStore;

enum class FirstRunStep {
  nothing,  // answered before
  markOnly, // the books hold records already: mark the question answered, ask nothing
  ask,      // mark it answered first, then ask
};

FirstRunStep firstRunStep(const AppStore& store);

} // namespace qj
