#pragma once
/// A pointer to an object of a library the engine wraps (a Box2D body), held in a public
/// header that must not name the library. The header names a tag; only sources that
/// include the module's internal header learn the type behind it (a specialisation of
/// `NativeTypeOf<Tag>`), and there it reads like a plain pointer: `->`, `*`, conversion to
/// and from the real pointer type. Elsewhere it can only be copied, compared and tested.

#include <cstddef>
#include <type_traits>

namespace engine {

/// The library type behind a tag: `using type = b2Body;`. Specialised in internal headers.
template <class Tag>
struct NativeTypeOf;

/// True when `T` is the library type behind `Tag`. A concept, so the type is looked up only
/// when a conversion is tried (clang 14 looks into a plain constraint when the class is made).
template <class Tag, class T>
concept NativeOf = std::is_same_v<T, typename NativeTypeOf<Tag>::type>;

template <class Tag>
class NativePtr {
 public:
  NativePtr() = default;
  NativePtr(std::nullptr_t) {}
  template <class T>
  requires NativeOf<Tag, T> NativePtr(T* p) : m_p(p) {}

  template <class T>
  requires NativeOf<Tag, std::remove_const_t<T>>
  operator T*() const { return static_cast<T*>(m_p); }
  template <class U = Tag>
  typename NativeTypeOf<U>::type* get() const {
    return static_cast<typename NativeTypeOf<U>::type*>(m_p);
  }
  template <class U = Tag>
  typename NativeTypeOf<U>::type* operator->() const {
    return get<U>();
  }
  template <class U = Tag>
  typename NativeTypeOf<U>::type& operator*() const {
    return *get<U>();
  }

  explicit operator bool() const { return m_p != nullptr; }
  bool operator==(std::nullptr_t) const { return m_p == nullptr; }

 private:
  void* m_p = nullptr;
};

}  // namespace engine
