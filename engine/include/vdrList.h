/*
 * Keeps elements in separately allocated nodes chained both ways, with the two ends and a count
 * held by the list. Insertions build a node first and then relink its neighbours; removals unlink
 * the node before freeing it. Nodes never move, so an iterator, which is just a node pointer,
 * stays valid until its own node is erased or the list is cleared, assigned to or destroyed. A
 * null node pointer stands for the end position in both directions.
 */
#ifndef VDR_LIST_H_INCLUDED
#define VDR_LIST_H_INCLUDED

#include "vdrAllocator.h"
#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! Doubly linked list; one engine allocation per element. A list of object
//! pointers does not release the objects.
template <class T>
class list
{
private:
    struct SKListNode
    {
        SKListNode(const T& e) : Next(nullptr), Prev(nullptr), Element(e) {}
        SKListNode* Next;
        SKListNode* Prev;
        T Element;
    };

public:
    // Declared ahead because Iterator names it in its comparison operators and as a friend.
    class ConstIterator;

    class Iterator
    {
    public:
        Iterator() : Current(nullptr) {}
        Iterator& operator++()
        {
            Current = Current->Next;
            return *this;
        }
        // Stepping back from the first node gives null, which equals end(). end() itself holds no
        // node, so it cannot be stepped or dereferenced; a backward walk starts at getLast().
        Iterator& operator--()
        {
            Current = Current->Prev;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator tmp = *this;
            Current = Current->Next;
            return tmp;
        }
        Iterator operator--(int)
        {
            Iterator tmp = *this;
            Current = Current->Prev;
            return tmp;
        }
        bool operator==(const Iterator& other) const { return Current == other.Current; }
        bool operator!=(const Iterator& other) const { return Current != other.Current; }
        bool operator==(const ConstIterator& other) const { return Current == other.Current; }
        bool operator!=(const ConstIterator& other) const { return Current != other.Current; }
        T& operator*() { return Current->Element; }
        T* operator->() { return &Current->Element; }

    private:
        explicit Iterator(SKListNode* begin) : Current(begin) {}
        SKListNode* Current;
        friend class list<T>;
        friend class ConstIterator;
    };

    class ConstIterator
    {
    public:
        ConstIterator() : Current(nullptr) {}
        // Not explicit, so an Iterator converts wherever a ConstIterator is expected; there is no
        // conversion the other way.
        ConstIterator(const Iterator& iter) : Current(iter.Current) {}
        ConstIterator& operator++()
        {
            Current = Current->Next;
            return *this;
        }
        ConstIterator& operator--()
        {
            Current = Current->Prev;
            return *this;
        }
        ConstIterator operator++(int)
        {
            ConstIterator tmp = *this;
            Current = Current->Next;
            return tmp;
        }
        bool operator==(const ConstIterator& other) const { return Current == other.Current; }
        bool operator!=(const ConstIterator& other) const { return Current != other.Current; }
        const T& operator*() const { return Current->Element; }
        const T* operator->() const { return &Current->Element; }

    private:
        explicit ConstIterator(SKListNode* begin) : Current(begin) {}
        SKListNode* Current;
        friend class list<T>;
        friend class Iterator;
    };

    list() : First(nullptr), Last(nullptr), Size(0) {}

    list(const list& other) : list() { *this = other; }

    ~list() { clear(); }

    list& operator=(const list& other)
    {
        // Without this check, clear() would free the very nodes about to be copied.
        if (&other == this)
            return *this;
        clear();
        for (SKListNode* node = other.First; node; node = node->Next)
            push_back(node->Element);
        return *this;
    }

    u32 size() const { return Size; }
    u32 getSize() const { return Size; }
    bool empty() const { return First == nullptr; }

    void clear()
    {
        while (First) {
            // The successor is read before the node holding it is freed.
            SKListNode* next = First->Next;
            destroyNode(First);
            First = next;
        }
        // push_back links a new node to Last, so a stale pointer here would chain it to freed
        // memory.
        Last = nullptr;
        Size = 0;
    }

    void push_back(const T& element)
    {
        SKListNode* node = makeNode(element);
        ++Size;
        if (!First)
            First = node;
        // In an empty list Last is null, so the first node gets a null Prev and becomes both ends.
        node->Prev = Last;
        if (Last)
            Last->Next = node;
        Last = node;
    }

    void push_front(const T& element)
    {
        SKListNode* node = makeNode(element);
        ++Size;
        if (!First) {
            Last = node;
            First = node;
        } else {
            node->Next = First;
            First->Prev = node;
            First = node;
        }
    }

    Iterator begin() { return Iterator(First); }
    ConstIterator begin() const { return ConstIterator(First); }
    Iterator end() { return Iterator(nullptr); }
    ConstIterator end() const { return ConstIterator(nullptr); }
    Iterator getLast() { return Iterator(Last); }
    ConstIterator getLast() const { return ConstIterator(Last); }

    // The iterator must stand on a node of this list; end() has none, so an empty list has to be
    // filled through push_back or push_front.
    void insert_after(const Iterator& it, const T& element)
    {
        SKListNode* node = makeNode(element);
        node->Next = it.Current->Next;
        // The old successor is reached through it.Current->Next, so its back link is set before
        // that pointer is overwritten below.
        if (it.Current->Next)
            it.Current->Next->Prev = node;
        node->Prev = it.Current;
        it.Current->Next = node;
        ++Size;
        if (it.Current == Last)
            Last = node;
    }

    void insert_before(const Iterator& it, const T& element)
    {
        SKListNode* node = makeNode(element);
        node->Prev = it.Current->Prev;
        if (it.Current->Prev)
            it.Current->Prev->Next = node;
        node->Next = it.Current;
        it.Current->Prev = node;
        ++Size;
        // The position still holds the old first node here, so inserting before it moves First to
        // the new one.
        if (it.Current == First)
            First = node;
    }

    //! Unlinks and frees the node; returns the iterator to the next one.
    Iterator erase(Iterator& it)
    {
        // The next position is taken while the node still exists. For A, B, C, erasing B links A
        // to C and returns C; erasing the last element returns end().
        Iterator returnIterator(it);
        ++returnIterator;
        if (it.Current == First)
            First = it.Current->Next;
        else
            it.Current->Prev->Next = it.Current->Next;
        // When the only element goes, both ends take its null links and the list is empty again.
        if (it.Current == Last)
            Last = it.Current->Prev;
        else
            it.Current->Next->Prev = it.Current->Prev;
        destroyNode(it.Current);
        // The caller's iterator now equals end(), so a loop that erases must go on from the
        // returned iterator.
        it.Current = nullptr;
        --Size;
        return returnIterator;
    }

private:
    // The element is copied into a temporary node and from there into raw storage, so T must be
    // copyable. This happens before any link changes, so the argument may refer to an element of
    // this same list.
    SKListNode* makeNode(const T& element)
    {
        SKListNode* node = allocator.allocate(1);
        allocator.construct(node, SKListNode(element));
        return node;
    }

    void destroyNode(SKListNode* node)
    {
        allocator.destruct(node);
        allocator.deallocate(node);
    }

    SKListNode* First;
    SKListNode* Last;
    u32 Size;
    vdrAllocator<SKListNode> allocator;
};

} // namespace core
} // namespace vdr

#endif
