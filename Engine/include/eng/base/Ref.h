#pragma once
// Reference counting with an automatic release pool.
//
// A new object starts with one reference. `create<T>()` hands that
// reference to the release pool, which drops it when the director drains the
// pool at the end of the frame: whoever wants to keep the object holds it in
// a `RefPtr` (adding a node as a child does the same for the child).
// `WeakRef` observes an object without keeping it alive and reads null once
// the object is destroyed. docs/engine-conventions.md says which to use when.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  // Hands one reference to the release pool; returns this.
  Ref* autorelease();
  // Adds a reference that the release pool drops: the object lives at least
  // to the end of the frame, even if it removes itself from its owner now.
  void keepUntilFrameEnd() {
    retain();
    autorelease();
  }
  unsigned referenceCount() const { return m_refCount; }

  // Liveness flag shared with weak references; created on first use.
  const std::shared_ptr<bool>& aliveFlag();

 protected:
  Ref() = default;

 private:
  unsigned m_refCount = 1;
  std::shared_ptr<bool> m_alive;
};

// Drained once per frame by the director (and by tests). Objects added while
// draining are released by the next drain.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object);
  void drain();
  size_t size() const { return m_objects.size(); }
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> m_objects;
  std::vector<Ref*> m_spare;  // an empty list kept with its room for the next frame
};

// Strong pointer: retains while it holds the object.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : m_p(p) {
    if (m_p) m_p->retain();
  }  // NOLINT(implicit)
  RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
  RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  ~RefPtr() {
    if (m_p) m_p->release();
  }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  void reset(T* p = nullptr) { *this = RefPtr(p); }

 private:
  T* m_p = nullptr;
};

// A read-only view of a list of RefPtr that yields plain pointers: callers
// walk what the list keeps without taking references of their own.
template <class T>
class PointerView {
 public:
  using List = std::vector<RefPtr<T>>;
  class iterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(typename List::const_iterator it) : m_it(it) {}
    T* operator*() const { return m_it->get(); }
    iterator& operator++() {
      ++m_it;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++m_it;
      return old;
    }
    bool operator==(const iterator& o) const { return m_it == o.m_it; }

   private:
    typename List::const_iterator m_it;
  };

  explicit PointerView(const List& list) : m_list(&list) {}
  iterator begin() const { return iterator(m_list->begin()); }
  iterator end() const { return iterator(m_list->end()); }
  size_t size() const { return m_list->size(); }
  bool empty() const { return m_list->empty(); }
  T* operator[](size_t i) const { return (*m_list)[i].get(); }
  T* front() const { return m_list->front().get(); }
  T* back() const { return m_list->back().get(); }

 private:
  const List* m_list;
};

// Weak pointer: never keeps the object alive; get() is null once it died.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) { reset(p); }  // NOLINT(implicit)
  void reset(T* p = nullptr) {
    m_p = p;
    m_alive = p ? std::weak_ptr<bool>(static_cast<Ref*>(p)->aliveFlag()) : std::weak_ptr<bool>();
  }
  T* get() const { return (m_p && !m_alive.expired()) ? m_p : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }

 private:
  T* m_p = nullptr;
  std::weak_ptr<bool> m_alive;
};

// The one way to make a reference-counted object: allocates T from `args`,
// runs its init() when it has one (null when that fails) and hands the new
// reference to the release pool.
template <class T, class... Args>
T* create(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  if constexpr (requires(T & t) {
                  { t.init() } -> std::convertible_to<bool>;
                }) {
    if (!object->init()) {
      object->release();
      return nullptr;
    }
  }
  object->autorelease();
  return object;
}

}  // namespace eng
