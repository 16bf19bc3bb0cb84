#pragma once
// One finger (or the mouse) on the screen, in window points (y up).
#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Touch : public Ref {
 public:
  explicit Touch(int id = 0) : m_id(id) {}
  int getId() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  // Sets the current point; the first call also sets the start point.
  void setTouchInfo(const Vec2& location);

 private:
  int m_id;
  bool m_started = false;
  Vec2 m_location, m_previous, m_start;
};

}  // namespace eng
