/*
 * Creates widgets with a centred anchor, and clones one from a fresh instance by copying node
 * fields, special properties and children.
 */
#include "eng/ui/Widget.h"

namespace eng {

Widget* Widget::create() { return eng::create<Widget>(); }

Widget::Widget() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
}

Node* Widget::clone() const {
  Widget* w = createCloneInstance();
  w->copyNodeFrom(*this);
  w->copySpecialProperties(*this);
  w->cloneChildrenFrom(*this);
  return w;
}

}  // namespace eng
