#pragma once
/// A lazy walk over a list of rays: for each ray in order, what `pick` makes of it, rays it
/// makes null of left out. Reads the rays only when walked, so a view made before a cast sees
/// that cast. Written by hand rather than with std::views, which clang 14 (the fuzz build)
/// cannot compile against libstdc++ 12.

#include <vector>

namespace game {

template <class Ray, class T, class Pick>
class RayView {
 public:
  /// `rays` must outlive the view; `pick(ray)` gives a T* or null.
  RayView(const std::vector<Ray>& rays, Pick pick) : m_rays(&rays), m_pick(pick) {}

  class iterator {
   public:
    using value_type = T*;
    using difference_type = long;
    iterator() = default;
    iterator(const RayView* view, std::size_t at) : m_view(view), m_at(at) { Skip(); }
    T* operator*() const { return m_view->m_pick((*m_view->m_rays)[m_at]); }
    iterator& operator++() {
      ++m_at;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return m_at == o.m_at; }

   private:
    void Skip() {
      while (m_at < m_view->m_rays->size() && m_view->m_pick((*m_view->m_rays)[m_at]) == nullptr) ++m_at;
    }
    const RayView* m_view = nullptr;
    std::size_t m_at = 0;
  };

  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, m_rays->size()); }
  bool empty() const { return begin() == end(); }

 private:
  const std::vector<Ray>* m_rays;
  Pick m_pick;
};

}  // namespace game
