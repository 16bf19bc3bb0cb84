#pragma once
// Makes the node of a described kind with its kind's own fields set.
#include <string>

#include "LayoutData.h"

namespace eng {
class Node;
}

namespace eng::layout {

// `where` names the node in log lines. Never null for a non-Include kind.
Node* createNodeOfKind(const NodeSpec& desc, const std::string& where);

// Sets the fields every kind shares (not the z-order: the parent uses it).
void applyCommonFields(Node& node, const NodeSpec& desc);

}  // namespace eng::layout
