#include <gtest/gtest.h>

#include <vector>

#include "engine/base/CachedCast.h"

namespace cf {
namespace {

struct Base {
  virtual ~Base() = default;
  int b = 1;
};
struct Protocol {
  virtual ~Protocol() = default;
  int p = 2;
};
struct Plain : Base {};
// The protocol sits at a different offset in each of these.
struct First : Protocol, Base {};
struct Second : Base, Protocol {};
struct Padded : Base {
  char pad[24] = {};
};
struct Deeper : Padded, Protocol {};
template <int N>
struct Many : Base, Protocol {
  int extra[N] = {};
};

// More dynamic types than the cache holds, asked in turn and again, both
// ways and const: every answer is the one dynamic_cast gives.
TEST(CachedCastTest, AnswersAsDynamicCastForEveryDynamicType) {
  Plain plain;
  First first;
  Second second;
  Padded padded;
  Deeper deeper;
  Many<1> m1;
  Many<2> m2;
  Many<3> m3;
  Many<4> m4;
  Many<5> m5;
  Many<6> m6;
  std::vector<Base*> objects = {&plain, &first, &second, &padded, &deeper, &m1,
                                &m2,    &m3,    &m4,     &m5,     &m6};
  for (int round = 0; round < 3; ++round) {
    for (Base* o : objects) {
      EXPECT_EQ(cachedCast<Protocol>(o), dynamic_cast<Protocol*>(o)) << round;
      const Base* c = o;
      EXPECT_EQ(cachedCast<const Protocol>(c), dynamic_cast<const Protocol*>(c)) << round;
      if (Protocol* p = dynamic_cast<Protocol*>(o)) {
        EXPECT_EQ(cachedCast<Base>(p), o);
      }
    }
  }
  EXPECT_EQ(cachedCast<Protocol>(static_cast<Base*>(nullptr)), nullptr);
  EXPECT_EQ(cachedCast<Protocol>(static_cast<Base*>(&first))->p, 2);
}

}  // namespace
}  // namespace cf
