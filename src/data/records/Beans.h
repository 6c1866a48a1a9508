// Save record holders: each keeps one record (or a list or dictionary of them) as one JSON text under its own
// preference key, created from the new-game defaults when the key is empty.
//
//   class BeanShop : public Beans<BeanShop> {
//    public:
//     static constexpr const char* ClassName = "BeanShop";
//     BeanShop() : ShopAttrs(LoadAttribute<std::vector<ShopAttr>>("BeanShop")) { RegisterSelf(); }
//     void InitAttribute(std::vector<ShopAttr>& attr);  // new-game defaults, called by LoadAttribute
//   };
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "data/records/IAttr.h"
#include "data/records/StoredValues.h"
#include "engine/store/Prefs.h"
#include "engine/values/Json.h"

// Registry of the holders of the latest load, by holder class name (BeanEntity.DataDictionary).
struct BeanEntry {
  std::type_index type;
  void* bean;
};
std::map<std::string, BeanEntry>& BeanRegistry();

template <class T>
class Beans {
 public:
  Beans() = default;
  Beans(const Beans&) = delete;
  Beans& operator=(const Beans&) = delete;
  virtual ~Beans() {
    // A later load may already have replaced the entry; remove it only while it is still this holder.
    // (The derived part is gone here, so compare with the pointer kept at registration.)
    auto& reg = BeanRegistry();
    auto it = reg.find(T::ClassName);
    if (registered_ && it != reg.end() && it->second.bean == registered_) reg.erase(it);
  }

  // Writes the record's JSON text under the key, then flushes the store.
  template <class TAttr>
  void SaveAttribute(std::string_view key, const TAttr& attr) {
    WriteAttribute(key, attr);
    engine::Prefs::current().save();
  }
  // Writes the record's JSON text under the key without flushing: a full save commits every record at once.
  template <class TAttr>
  void WriteAttribute(std::string_view key, const TAttr& attr) {
    engine::Prefs::current().setString(key, engine::json::write(attr));
  }

 protected:
  // The stored record, or a new one with the holder's defaults, written at once. Text that does not read, or a
  // value of another kind, is kept aside first. A holder with a static Repair(TAttr&, faults) corrects values no
  // game can reach; the original text is then kept aside and the corrected record written.
  template <class TAttr>
  TAttr LoadAttribute(std::string_view key) {
    std::string text = BeanStore::StoredText(key, "the record starts again from its defaults").value_or("");
    if (!text.empty()) {
      try {
        TAttr attr = engine::json::parse<TAttr>(text, key);
        if constexpr (requires(std::vector<std::string> & faults) { T::Repair(attr, faults); }) {
          std::vector<std::string> faults;
          T::Repair(attr, faults);
          if (!faults.empty()) {
            WriteAttribute(key, attr);
            std::string reason;
            for (const auto& f : faults) reason += (reason.empty() ? "" : "; ") + f;
            BeanStore::KeepAside(key, text, reason, "the corrected record is used");
          }
        }
        return attr;
      } catch (const engine::json::Error& e) {
        BeanStore::MoveAside(key, text, e.what());
      }
    }
    TAttr attr{};
    static_cast<T*>(this)->InitAttribute(attr);
    SaveAttribute(key, attr);
    return attr;
  }

  // Last step of every holder's constructor; a later load replaces the entry.
  void RegisterSelf() {
    registered_ = static_cast<T*>(this);
    BeanRegistry().insert_or_assign(T::ClassName, BeanEntry{typeid(T), registered_});
  }

 private:
  void* registered_ = nullptr;
};

// The registered holder of class T; null when the latest load built none; an entry of another type throws.
template <class T>
T* FindBean() {
  auto& reg = BeanRegistry();
  auto it = reg.find(T::ClassName);
  if (it == reg.end()) return nullptr;
  if (it->second.type != std::type_index(typeid(T))) throw std::bad_cast();
  return static_cast<T*>(it->second.bean);
}
