#pragma once
// A fresh engine for as long as the scope lives: every registry empty and
// every setting at its default (the working folder as resource root, no
// search paths, unseeded random draws, no audio back-end yet). It is the
// current engine meanwhile; the one before comes back afterwards. A fixture
// holds one as a member, so each test starts and ends with its own engine.
#include "eng/EngineContext.h"

namespace testing_support {

class EngineScope {
 public:
  EngineScope() : m_before(eng::currentContext()), m_context(eng::createContext()) {}
  ~EngineScope() {
    eng::destroyContext(m_context);
    eng::setCurrentContext(m_before);
  }
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

  eng::EngineContext& context() { return *m_context; }

 private:
  eng::EngineContext* m_before;
  eng::EngineContext* m_context;
};

}  // namespace testing_support
