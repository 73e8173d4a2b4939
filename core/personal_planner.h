#pragma once
// Planner of the personal book's filing tasks.

namespace qj {

class AppStore;

class PersonalPlanner {
public:
  // Creates the year's personal tasks and updates the open ones; the number created.
  static int refresh(AppStore& store, int year);
};

} // namespace qj
