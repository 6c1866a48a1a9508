// Configuration tables: resource paths, the table loader and the base of every table class.
//
// A row record names its file:      struct Builder { static constexpr const char* RecordName = "Builder"; ... };
// A table class names itself and registers itself last in its constructor:
//   class DataBuilder : public Datas<DataBuilder> {
//    public:
//     static constexpr const char* ClassName = "DataBuilder";
//     explicit DataBuilder(int chapter) : Builders(LoadDatas<Builder>(chapter)) { RegisterSelf(); }
//     std::vector<Builder> Builders;
//   };
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/store/Resources.h"
#include "engine/values/Json.h"

// A required object (a table file, a row) is missing.
class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Utils {

std::string GlobalTablePath(std::string_view record);                // "Datas/Shop/Shop"
std::string ChapterTablePath(std::string_view record, int chapter);  // "Datas/DataChapter_1/Builder"

// Global table of TRow; a missing file raises "'Shop'not found: Datas/Shop/Shop".
template <class TRow>
std::vector<TRow> GetJsonTable() {
  std::string path = GlobalTablePath(TRow::RecordName);
  auto text = engine::Resources::loadText(path);
  if (!text) throw NullReferenceException(std::string("'") + TRow::RecordName + "'not found: " + path);
  return engine::json::parseTable<TRow>(*text, path);
}

// Chapter table of TRow; a missing file raises "Datas/DataChapter_1/Builder not found".
template <class TRow>
std::vector<TRow> GetJsonTable(int chapter) {
  std::string path = ChapterTablePath(TRow::RecordName, chapter);
  auto text = engine::Resources::loadText(path);
  if (!text) throw NullReferenceException(path + " not found");
  return engine::json::parseTable<TRow>(*text, path);
}

// "Datas/" + name; a missing file raises "'<name>'not found: Datas/<name>".
template <class TRow>
std::vector<TRow> GetJsonTableByName(std::string_view name) {
  std::string path = "Datas/" + std::string(name);
  auto text = engine::Resources::loadText(path);
  if (!text) throw NullReferenceException("'" + std::string(name) + "'not found: " + path);
  return engine::json::parseTable<TRow>(*text, path);
}

}  // namespace Utils

// Registry of the tables of the latest load, by table class name (DataEntity.DataDictionary).
struct DataTableEntry {
  std::type_index type;
  const void* table;
  const void* base = nullptr;  // the registering Datas<T> subobject, so its destructor finds its own entry
};
std::map<std::string, DataTableEntry>& DataTableRegistry();

// The registered table of class T; null when the latest load built none; an entry of another type throws.
template <class T>
const T* FindDataTable() {
  auto& reg = DataTableRegistry();
  auto it = reg.find(T::ClassName);
  if (it == reg.end()) return nullptr;
  if (it->second.type != std::type_index(typeid(T))) throw std::bad_cast();
  return static_cast<const T*>(it->second.table);
}

// The registered table of class T, for code that cannot go on without it; none raises "'<T>'not found".
template <class T>
const T& RequireDataTable() {
  const T* t = FindDataTable<T>();
  if (!t)
    throw NullReferenceException(std::string("'") + T::ClassName + "'not found: the chapter's tables are not loaded");
  return *t;
}

template <class T>
class Datas {
 public:
  // A table that dies while registered leaves the registry; a copy never took the original's entry.
  ~Datas() {
    auto& reg = DataTableRegistry();
    auto it = reg.find(T::ClassName);
    if (it != reg.end() && it->second.base == static_cast<const void*>(this)) reg.erase(it);
  }

 protected:
  template <class TRow>
  static std::vector<TRow> LoadDatas() {
    return Utils::GetJsonTable<TRow>();
  }
  template <class TRow>
  static std::vector<TRow> LoadDatas(int chapter) {
    return Utils::GetJsonTable<TRow>(chapter);
  }
  // Last step of every table constructor; a later load replaces the entry.
  void RegisterSelf() const {
    DataTableRegistry().insert_or_assign(T::ClassName, DataTableEntry{typeid(T), static_cast<const T*>(this), this});
  }
};
