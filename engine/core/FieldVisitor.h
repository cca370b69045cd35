#pragma once
/// One declaration of a component's serialised fields serves loading, writing and the
/// debug inspector:
///
///   void CoinCS::Fields(engine::FieldVisitor& f) {
///     f("fx_Coin", fx_Coin);   // a TemplateRef
///     f("amount", amount);     // an int
///   }
///
/// Supported field types: bool, int, float, double, std::string, Vec2, Vec3, Color,
/// AssetPath, TemplateRef, enums (by number, or by name when `EnumNames<E>` is given),
/// Ref<T>, std::vector of any of these, and structs that have a `Fields(FieldVisitor&)`.
/// FieldIO.h reads and writes them as JSON, for components and plain structs alike.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

/// A file under the data folder (art, sound, figures), as a relative path like
/// "art/objects/coin.svg".
struct AssetPath {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AssetPath&) const = default;
};

/// A template document under the data folder ("templates/coin.json"), to instantiate.
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

/// Specialise to load and write an enum by name:
///   template <> struct EnumNames<Direct> {
///     static constexpr std::array<std::pair<Direct, std::string_view>, 5> names{{...}};
///   };
template <class E>
struct EnumNames;

struct EnumInfo {
  std::span<const std::pair<int, std::string_view>> names;  ///< empty: numbers only
};

/// Type-erased view of a `Ref<T>` field.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  /// Points the field at `object` (or at its first component that is a T, restricted to
  /// components of the registered type `componentType` when given). False when none fits.
  virtual bool AssignFrom(GameObject& object, std::string_view componentType) = 0;
  virtual void Clear() = 0;
  /// The object the field points at (a game object or a component), or null.
  virtual Object* Target() const = 0;
  /// Readable name of T, for errors.
  virtual std::string TargetTypeName() const = 0;
  /// A slot for the same field (loaders keep it to fill the reference later).
  virtual std::unique_ptr<RefSlot> Clone() const = 0;
};

class FieldVisitor;

/// Type-erased view of a `std::vector<T>` field.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t n) = 0;
  /// Visits element `i` under the name `name`.
  virtual void VisitElement(FieldVisitor& v, std::string_view name, std::size_t i) = 0;
};

/// Type-erased view of a struct field with its own `Fields`.
class StructSlot {
 public:
  virtual ~StructSlot() = default;
  virtual void VisitFields(FieldVisitor& v) = 0;
};

std::string DemangledName(const std::type_info& type);

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};
template <class T>
concept HasEnumNames = requires {
  EnumNames<T>::names;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
class RefSlotOf;
template <class T>
class ListSlotOf;
template <class T>
class StructSlotOf;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool>)
      VisitBool(name, value);
    else if constexpr (std::is_same_v<T, int>)
      VisitInt(name, value);
    else if constexpr (std::is_same_v<T, float>)
      VisitFloat(name, value);
    else if constexpr (std::is_same_v<T, double>)
      VisitDouble(name, value);
    else if constexpr (std::is_same_v<T, std::string>)
      VisitString(name, value);
    else if constexpr (std::is_same_v<T, Vec2>)
      VisitVec2(name, value);
    else if constexpr (std::is_same_v<T, Vec3>)
      VisitVec3(name, value);
    else if constexpr (std::is_same_v<T, Color>)
      VisitColor(name, value);
    else if constexpr (std::is_same_v<T, AssetPath>)
      VisitAsset(name, value);
    else if constexpr (std::is_same_v<T, TemplateRef>)
      VisitTemplate(name, value);
    else if constexpr (std::is_enum_v<T>)
      VisitEnumOf(name, value);
    else if constexpr (IsRef<T>::value) {
      RefSlotOf<T> slot(value);
      VisitRef(name, slot);
    } else if constexpr (IsVector<T>::value) {
      ListSlotOf<T> slot(value);
      VisitList(name, slot);
    } else if constexpr (HasFields<T>) {
      StructSlotOf<T> slot(value);
      VisitStruct(name, slot);
    } else {
      static_assert(sizeof(T) == 0, "this field type cannot be serialised");
    }
  }

 protected:
  virtual void VisitBool(std::string_view name, bool& v) = 0;
  virtual void VisitInt(std::string_view name, int& v) = 0;
  virtual void VisitFloat(std::string_view name, float& v) = 0;
  virtual void VisitDouble(std::string_view name, double& v) = 0;
  virtual void VisitString(std::string_view name, std::string& v) = 0;
  virtual void VisitVec2(std::string_view name, Vec2& v) = 0;
  virtual void VisitVec3(std::string_view name, Vec3& v) = 0;
  virtual void VisitColor(std::string_view name, Color& v) = 0;
  virtual void VisitAsset(std::string_view name, AssetPath& v) = 0;
  virtual void VisitTemplate(std::string_view name, TemplateRef& v) = 0;
  virtual void VisitEnum(std::string_view name, int& v, const EnumInfo& info) = 0;
  virtual void VisitRef(std::string_view name, RefSlot& slot) = 0;
  virtual void VisitList(std::string_view name, ListSlot& slot) = 0;
  virtual void VisitStruct(std::string_view name, StructSlot& slot) = 0;

 private:
  template <class E>
  void VisitEnumOf(std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    if constexpr (HasEnumNames<E>) {
      static const auto table = [] {
        std::array<std::pair<int, std::string_view>, EnumNames<E>::names.size()> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
          t[i] = {static_cast<int>(EnumNames<E>::names[i].first), EnumNames<E>::names[i].second};
        return t;
      }();
      VisitEnum(name, raw, EnumInfo{table});
    } else {
      VisitEnum(name, raw, EnumInfo{});
    }
    value = static_cast<E>(raw);
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
class RefSlotOf<Ref<T>> final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& ref) : m_ref(ref) {}
  bool AssignFrom(GameObject& object, std::string_view componentType) override {
    if constexpr (std::is_same_v<T, GameObject>) {
      if (!componentType.empty()) return false;
      m_ref.Reset(&object);
      return true;
    } else {
      if constexpr (std::is_base_of_v<T, Transform> || std::is_same_v<T, Transform>) {
        if (componentType.empty() || componentType == "Transform") {
          m_ref.Reset(&object.transform());
          return true;
        }
      }
      for (const auto& c : object.components()) {
        if (!componentType.empty() && c->TypeName() != componentType) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
          m_ref.Reset(t);
          return true;
        }
      }
      return false;
    }
  }
  void Clear() override { m_ref.Reset(); }
  Object* Target() const override {
    T* t = m_ref.Get();
    if (t == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return t;
    else
      return dynamic_cast<Object*>(t);
  }
  std::string TargetTypeName() const override { return DemangledName(typeid(T)); }
  std::unique_ptr<RefSlot> Clone() const override { return std::make_unique<RefSlotOf>(m_ref); }

 private:
  Ref<T>& m_ref;
};

template <class T, class A>
class ListSlotOf<std::vector<T, A>> final : public ListSlot {
 public:
  explicit ListSlotOf(std::vector<T, A>& v) : m_v(v) {}
  std::size_t Size() const override { return m_v.size(); }
  void Resize(std::size_t n) override { m_v.resize(n); }
  void VisitElement(FieldVisitor& v, std::string_view name, std::size_t i) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool b = m_v[i];  // vector<bool> hands out proxies
      v(name, b);
      m_v[i] = b;
    } else {
      v(name, m_v[i]);
    }
  }

 private:
  std::vector<T, A>& m_v;
};

template <class T>
class StructSlotOf final : public StructSlot {
 public:
  explicit StructSlotOf(T& s) : m_s(s) {}
  void VisitFields(FieldVisitor& v) override { m_s.Fields(v); }

 private:
  T& m_s;
};

}  // namespace engine
