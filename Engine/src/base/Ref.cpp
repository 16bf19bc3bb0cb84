#include "eng/base/Ref.h"

#include <algorithm>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
  ENG_ASSERT(m_refCount > 0, "retain on a dead object: keep objects in a RefPtr, not a plain pointer");
  ++m_refCount;
}

void Ref::release() {
  ENG_ASSERT(m_refCount > 0, "release on a dead object: too many releases; let a RefPtr count instead");
  if (m_refCount == 0) return;
  if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
  if (!m_alive) m_alive = std::make_shared<bool>(true);
  return m_alive;
}

AutoreleasePool& AutoreleasePool::instance() { return context().releasePool(); }

void AutoreleasePool::add(Ref* object) {
  if (object) m_objects.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others; those
  // stay in the pool for the next drain. The lists trade places, so a frame
  // reuses the room of the last one.
  std::vector<Ref*> batch;
  batch.swap(m_spare);
  batch.swap(m_objects);
  for (Ref* r : batch) r->release();
  batch.clear();
  if (m_spare.capacity() < batch.capacity()) m_spare.swap(batch);
}

}  // namespace eng
