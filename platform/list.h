// Doubly linked list of shared objects, walked in insertion order.
// The walk holds the element it hands out and steps on from it, so the visited element (or any
// other) may be removed during the walk, and elements appended during the walk are visited in
// the same walk.
#pragma once

#include <memory>
#include <vector>

template <class T> class List {
    struct Node {
        std::shared_ptr<T> value;
        std::shared_ptr<Node> next; // a removed node keeps its live successor of that moment
        std::weak_ptr<Node> prev;
        bool linked = true;
    };

  public:
    class iterator {
      public:
        iterator() = default;
        std::shared_ptr<T> operator*() const { return node_->value; }
        iterator& operator++() {
            settle(node_->next);
            return *this;
        }
        bool operator==(const iterator& o) const { return node_ == o.node_; }

      private:
        friend class List;
        explicit iterator(std::shared_ptr<Node> first) { settle(std::move(first)); }
        // Moves to the first node still in the list at or after `n`.
        void settle(std::shared_ptr<Node> n) {
            while (n && !n->linked)
                n = n->next;
            node_ = std::move(n);
        }
        std::shared_ptr<Node> node_;
    };

    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { clear(); }

    iterator begin() const { return iterator(head_); }
    iterator end() const { return iterator(); }

    void addLast(std::shared_ptr<T> value) {
        auto node = std::make_shared<Node>();
        node->value = std::move(value);
        node->prev = tail_;
        if (tail_)
            tail_->next = node;
        else
            head_ = node;
        tail_ = node;
        // Removed nodes that were last lead on to the new node, so a walk standing on one of
        // them still reaches it.
        for (auto& weak : removedTails_)
            if (auto n = weak.lock()) n->next = node;
        removedTails_.clear();
        ++count_;
    }

    // Removes the first element that is the same object; false when absent.
    bool remove(const std::shared_ptr<T>& value) {
        // Steps through the links themselves: no reference-count traffic until the match.
        for (const std::shared_ptr<Node>* link = &head_; *link; link = &(*link)->next) {
            if ((*link)->value == value) {
                unlink(*link); // unlink takes its own reference before relinking
                return true;
            }
        }
        return false;
    }

    void clear() {
        // One node at a time: a walk in progress sees each as removed, and a long list is not
        // torn down by deep recursion.
        while (head_)
            unlink(head_);
    }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::shared_ptr<T> first() const { return head_ ? head_->value : nullptr; }
    std::shared_ptr<T> last() const { return tail_ ? tail_->value : nullptr; }

  private:
    void unlink(std::shared_ptr<Node> n) {
        auto prev = n->prev.lock();
        if (prev)
            prev->next = n->next;
        else
            head_ = n->next;
        if (n->next)
            n->next->prev = prev;
        else {
            tail_ = prev;
            std::erase_if(removedTails_, [](const auto& w) { return w.expired(); });
            removedTails_.push_back(n);
        }
        n->linked = false;
        --count_;
    }

    std::shared_ptr<Node> head_;
    std::shared_ptr<Node> tail_;
    std::vector<std::weak_ptr<Node>> removedTails_;
    int count_ = 0;
};

template <class T> std::shared_ptr<List<T>> CreateList() {
    return std::make_shared<List<T>>();
}

template <class T> void ListAddLast(List<T>& list, std::shared_ptr<T> value) {
    list.addLast(std::move(value));
}

// Removes the first element that is the same object; nothing when absent.
template <class T> void ListRemove(List<T>& list, const std::shared_ptr<T>& value) {
    list.remove(value);
}

template <class T> int CountList(const List<T>& list) {
    return list.count();
}

template <class T> void ClearList(List<T>& list) {
    list.clear();
}
