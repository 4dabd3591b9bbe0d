#pragma once
// Names for the cases of parameterised tests, made from their descriptions:
// GoogleTest takes letters, digits and '_' only.

#include <string>

namespace cf::test {

// "line drawn left to right" becomes "line_drawn_left_to_right".
std::string testNameFrom(std::string text);

// Names table cases by their `what`, for INSTANTIATE_TEST_SUITE_P.
struct NamedByWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return testNameFrom(info.param.what);
  }
};

}  // namespace cf::test
