// The key of a small board in the colours-alone tests: the figure's cell and up to eight blocks
// in cell order, packed into two words, and a flat table of such keys.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace solver {

struct SubsetKey {
  static constexpr int32_t kMaxBlocks = 8;

  uint64_t low = 0;   // figure (8 bits), block count (8 bits), cells 0..5 (8 bits each)
  uint64_t high = 0;  // cells 6..7 (8 bits each), then each block's code less 2 (3 bits each)

  bool operator==(const SubsetKey&) const = default;

  int32_t Figure() const { return static_cast<int32_t>(low & 0xFF); }
  int32_t Count() const { return static_cast<int32_t>((low >> 8) & 0xFF); }
  int32_t Cell(int32_t k) const {
    return static_cast<int32_t>(k < 6 ? (low >> (16 + 8 * k)) & 0xFF
                                      : (high >> (8 * (k - 6))) & 0xFF);
  }
  uint8_t Code(int32_t k) const { return static_cast<uint8_t>(((high >> (16 + 3 * k)) & 7) + 2); }
  // Blocks must be added in cell order.
  void SetFigure(int32_t cell) { low = (low & ~uint64_t{0xFF}) | static_cast<uint64_t>(cell); }
  void Add(int32_t cell, uint8_t code) {
    const int32_t k = Count();
    if (k < 6) {
      low |= static_cast<uint64_t>(cell) << (16 + 8 * k);
    } else {
      high |= static_cast<uint64_t>(cell) << (8 * (k - 6));
    }
    high |= static_cast<uint64_t>(code - 2) << (16 + 3 * k);
    low += uint64_t{1} << 8;
  }
  // Every bit of both words reaches the low bits that pick a slot.
  uint64_t Hash() const {
    uint64_t z = low ^ (high * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

// Open addressing from keys to a small value; never holds the key with high all ones.
template <typename Value>
class SubsetTable {
 public:
  size_t Size() const { return count_; }
  // Empties the table and keeps its room: a table cleared after a few keys costs a few writes.
  void Clear() {
    if (used_.size() * 8 < slots_.size()) {
      for (const size_t at : used_) {
        slots_[at] = Slot{};
      }
    } else {
      std::fill(slots_.begin(), slots_.end(), Slot{});
    }
    used_.clear();
    count_ = 0;
  }
  // The value for key, or null.
  const Value* Find(const SubsetKey& key) const {
    if (slots_.empty()) {
      return nullptr;
    }
    const Slot& slot = slots_[Probe(key)];
    return slot.key.high == kEmpty ? nullptr : &slot.value;
  }
  // Adds key with value unless it is there; true when it was added.
  bool Insert(const SubsetKey& key, Value value) {
    if ((count_ + 1) * 2 > slots_.size()) {
      Grow();
    }
    Slot& slot = slots_[Probe(key)];
    if (slot.key.high != kEmpty) {
      return false;
    }
    slot.key = key;
    slot.value = value;
    used_.push_back(static_cast<size_t>(&slot - slots_.data()));
    ++count_;
    return true;
  }
  // Sets the value for key, adding it where it is missing.
  void Set(const SubsetKey& key, Value value) {
    if (!Insert(key, value)) {
      slots_[Probe(key)].value = value;
    }
  }
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.key.high != kEmpty) {
        visit(slot.key, slot.value);
      }
    }
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  struct Slot {
    SubsetKey key{0, kEmpty};
    Value value{};
  };

  size_t Probe(const SubsetKey& key) const {
    const size_t mask = slots_.size() - 1;
    size_t at = key.Hash() & mask;
    while (slots_[at].key.high != kEmpty && !(slots_[at].key == key)) {
      at = (at + 1) & mask;
    }
    return at;
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    used_.clear();
    for (const Slot& slot : old) {
      if (slot.key.high != kEmpty) {
        const size_t at = Probe(slot.key);
        slots_[at] = slot;
        used_.push_back(at);
      }
    }
  }

  std::vector<Slot> slots_;
  std::vector<size_t> used_;  // the slots that hold a key
  size_t count_ = 0;
};

}  // namespace solver
