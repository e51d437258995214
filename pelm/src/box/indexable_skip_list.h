#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelm {

// An ordered map that also finds entries by position, in expected
// logarithmic time. Every node of level L has L + 1 links and widths; the
// width of a node at a level is the number of level-0 steps from its
// predecessor at that level to the node itself.
//
// Where a node finds its key: kept beside the value, or, when the value
// holds its key already, read from it by KeyOfValue, so that the list keeps
// no second copy of every key.
template <class K, class V, class KeyOfValue>
class NodeKey {
 protected:
  explicit NodeKey(const K&) {}
  const K& keyOf(const V& value) const { return KeyOfValue()(value); }
};

template <class K, class V>
class NodeKey<K, V, void> {
 protected:
  explicit NodeKey(K key) : key_(std::move(key)) {}
  const K& keyOf(const V&) const { return key_; }

 private:
  K key_;
};

// Compare is called as compare(a, b) and gives a negative, zero or positive
// int. Node levels are drawn from a std::mt19937 seeded from std::random_device
// unless a seed is given (tests use one to be reproducible). With a
// KeyOfValue, a value's key must stay what it was inserted under.
template <class K, class V, class Compare, class KeyOfValue = void>
class IndexableSkipList {
 public:
  static constexpr int kMaxHeight = 12;

  // A node and its links and widths in one allocation: the links and then
  // the widths follow the node, which is aligned for them.
  struct alignas(std::max({alignof(void*), alignof(size_t), alignof(K), alignof(V)})) Node
      : private NodeKey<K, V, KeyOfValue> {
    V value;
    int levels;

    const K& key() const { return this->keyOf(value); }
    // The node's level: the index of its highest link.
    int level() const { return levels - 1; }
    Node** next() { return reinterpret_cast<Node**>(reinterpret_cast<char*>(this) + sizeof(Node)); }
    Node* const* next() const {
      return reinterpret_cast<Node* const*>(reinterpret_cast<const char*>(this) + sizeof(Node));
    }
    size_t* width() { return reinterpret_cast<size_t*>(next() + levels); }
    const size_t* width() const { return reinterpret_cast<const size_t*>(next() + levels); }

    static Node* make(K key, V value, int levels) {
      void* memory = ::operator new(bytesFor(levels));
      Node* node = new (memory) Node(std::move(key), std::move(value), levels);
      std::fill_n(node->next(), levels, nullptr);
      std::fill_n(node->width(), levels, size_t{0});
      return node;
    }
    static void destroy(Node* node) {
      node->~Node();
      ::operator delete(node);
    }

   private:
    Node(K key, V value, int levels)
        : NodeKey<K, V, KeyOfValue>(std::move(key)), value(std::move(value)), levels(levels) {}

    static constexpr size_t bytesFor(int levels) {
      return sizeof(Node) + static_cast<size_t>(levels) * (sizeof(Node*) + sizeof(size_t));
    }
  };

  // Walks the level-0 links and gives Project(node) for each node. A change
  // to the list invalidates an iterator only when it removes its node.
  template <class Project>
  class Iterator {
   public:
    using reference = decltype(Project()(std::declval<const Node&>()));
    using value_type = std::remove_cvref_t<reference>;
    using pointer = const value_type*;
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(const Node* node) : node_(node) {}
    reference operator*() const { return Project()(*node_); }
    pointer operator->() const { return &Project()(*node_); }
    Iterator& operator++() {
      node_ = node_->next()[0];
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const Node* node_ = nullptr;
  };

  template <class Project>
  struct View {
    const Node* first;
    Iterator<Project> begin() const { return Iterator<Project>(first); }
    Iterator<Project> end() const { return Iterator<Project>(); }
  };

  struct NodeValue {
    const V& operator()(const Node& node) const { return node.value; }
  };
  using ValueIterator = Iterator<NodeValue>;
  using ValuesView = View<NodeValue>;

  explicit IndexableSkipList(Compare compare = Compare())
      : IndexableSkipList(std::move(compare), std::random_device()()) {}
  IndexableSkipList(Compare compare, uint32_t seed)
      : head_(Node::make(K(), V(), kMaxHeight)), random_(seed), compare_(std::move(compare)) {}
  IndexableSkipList(const IndexableSkipList&) = delete;
  IndexableSkipList& operator=(const IndexableSkipList&) = delete;
  ~IndexableSkipList() {
    clear();
    Node::destroy(head_);
  }

  size_t length() const { return length_; }
  int height() const { return height_; }

  // The previous value under an equal key, or nothing when the key is new.
  std::optional<V> insert(K key, V value) {
    if (Node* existing = getNode(key)) {
      std::optional<V> previous(std::move(existing->value));
      existing->value = std::move(value);
      return previous;
    }

    int level = 0;
    int draw = nextBit();
    while (draw == 0 && level < kMaxHeight - 1) {
      ++level;
      draw = nextBit();
    }
    if (level >= height_) {
      level = height_;
      ++height_;
    }

    Node* node = Node::make(std::move(key), std::move(value), level + 1);
    Node* current = head_;
    for (int i = height_ - 1; i >= 0; --i) {
      while (current->next()[i] && compare_(node->key(), current->next()[i]->key()) >= 0)
        current = current->next()[i];
      if (i > level) {
        if (current->next()[i])
          ++current->next()[i]->width()[i];
        continue;
      }
      if (i == 0) {
        node->width()[0] = 1;
      } else {
        // Level-0 distance from this level's predecessor to the one below.
        size_t distance = 0;
        for (Node* n = current->next()[i - 1]; n && compare_(n->key(), node->key()) < 0;
             n = n->next()[i - 1])
          distance += n->width()[i - 1];
        for (int j = i; j <= level; ++j)
          node->width()[j] += distance;
        node->width()[i] += 1;
      }
      node->next()[i] = current->next()[i];
      current->next()[i] = node;
    }
    for (int i = 1; i <= level; ++i) {
      if (Node* after = node->next()[i])
        after->width()[i] -= node->width()[i] - 1;
    }
    ++length_;
    return std::nullopt;
  }

  // The removed value, or nothing when no node has the key.
  std::optional<V> deleteKey(const K& key) {
    Node* node = getNode(key);
    if (!node)
      return std::nullopt;
    Node* current = head_;
    for (int i = height_ - 1; i >= 0; --i) {
      while (current->next()[i] && compare_(current->next()[i]->key(), key) < 0)
        current = current->next()[i];
      if (i > node->level()) {
        if (current->next()[i])
          --current->next()[i]->width()[i];
        continue;
      }
      current->next()[i] = node->next()[i];
      if (Node* after = node->next()[i])
        after->width()[i] += node->width()[i] - 1;
    }
    if (node->level() + 1 == height_ && height_ > 1 && !head_->next()[height_ - 1])
      --height_;
    --length_;
    std::optional<V> removed(std::move(node->value));
    Node::destroy(node);
    return removed;
  }

  Node* getNode(const K& key) const {
    const Node* current = head_;
    for (int i = height_ - 1; i >= 0; --i) {
      while (current->next()[i] && compare_(key, current->next()[i]->key()) > 0)
        current = current->next()[i];
    }
    Node* candidate = current->next()[0];
    return candidate && compare_(key, candidate->key()) == 0 ? candidate : nullptr;
  }

  // The node at a zero-based position in key order; std::out_of_range
  // outside 0 to length() - 1.
  Node& getNodeAt(size_t index) const {
    if (index >= length_)
      throw std::out_of_range("Index out of range: " + std::to_string(index) + " (length " +
                              std::to_string(length_) + ")");
    const Node* current = head_;
    for (int i = height_ - 1; i >= 0; --i) {
      while (current->next()[i] && index >= current->next()[i]->width()[i]) {
        index -= current->next()[i]->width()[i];
        current = current->next()[i];
      }
    }
    return *current->next()[0];
  }

  // The values in key order, walked lazily over the live links.
  ValuesView values() const { return view<NodeValue>(); }
  // The nodes in key order, each seen through Project.
  template <class Project>
  View<Project> view() const {
    return View<Project>{head_->next()[0]};
  }

  void clear() {
    Node* node = head_->next()[0];
    while (node) {
      Node* after = node->next()[0];
      Node::destroy(node);
      node = after;
    }
    std::fill_n(head_->next(), kMaxHeight, nullptr);
    std::fill_n(head_->width(), kMaxHeight, size_t{0});
    height_ = 1;
    length_ = 0;
  }

 private:
  int nextBit() { return static_cast<int>(random_() & 1u); }

  Node* head_;
  std::mt19937 random_;
  Compare compare_;
  int height_ = 1;
  size_t length_ = 0;
};

}  // namespace pelm
