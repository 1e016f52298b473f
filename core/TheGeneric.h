#pragma once
#include <algorithm>
#include <vector>

#include "engine/Random.h"

// A list with a cursor. iIndex is the index of the item last returned.
//
// Lookups that find nothing return nullptr; otherwise a pointer into the list, valid until
// the list next changes.
template <class T>
class TheGeneric {
 public:
  int iIndex = 0;

  std::vector<T>& MAIN_LIST() { return _list; }
  const std::vector<T>& MAIN_LIST() const { return _list; }
  int iTotalItem() const { return int(_list.size()); }

  // A negative index gives item 0; an index past the end gives nothing and keeps iIndex.
  T* Get(int _index) {
    if (_list.empty() || _index >= iTotalItem()) return nullptr;
    iIndex = std::max(_index, 0);
    return &_list[iIndex];
  }

  void Set(int _index, const T& _value) {
    if (_list.empty()) return;
    _list[std::clamp(_index, 0, iTotalItem() - 1)] = _value;
  }

  T* GetNext() {
    ++iIndex;
    if (iIndex == iTotalItem()) iIndex = 0;
    return Get(iIndex);
  }

  T* GetPre() {
    if (iIndex == 0)
      iIndex = iTotalItem() - 1;
    else
      --iIndex;
    return Get(iIndex);
  }

  T* GetRandom() {
    if (_list.empty()) return nullptr;
    iIndex = eng::Random::Range(0, iTotalItem());
    return &_list[iIndex];
  }

  void AddItem(const T& _t) {
    if (!isContains(_t)) _list.push_back(_t);
  }

  void RemoveItem(const T& _t) {
    auto it = std::find(_list.begin(), _list.end(), _t);
    if (it != _list.end()) _list.erase(it);
  }

  void ClearList() { _list.clear(); }

  bool isContains(const T& _t) const {
    return std::find(_list.begin(), _list.end(), _t) != _list.end();
  }

 protected:
  std::vector<T> _list;
};
