#pragma once
// Base of the UI widgets (text labels, image views, bars, scroll views...).
// A plain Widget is an empty holder. Widgets clone deeply: clone() copies the
// widget's own state and every child.
#include "eng/scene/Node.h"

namespace eng {

class Widget : public Node {
 public:
  static Widget* create();
  Widget();
  bool isWidget() const override { return true; }
  Node* clone() const override;

 protected:
  // Widgets make their own clone instance and copy into it.
  virtual Widget* createCloneInstance() const { return Widget::create(); }
  virtual void copySpecialProperties(const Widget& source) {}
};

// Clones `w` with its children, keeping its dynamic type.
template <class T>
T* cloneWidget(const T* w) {
  return w ? static_cast<T*>(w->clone()) : nullptr;
}

}  // namespace eng
