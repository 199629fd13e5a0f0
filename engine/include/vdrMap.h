#ifndef VDR_MAP_H_INCLUDED
#define VDR_MAP_H_INCLUDED

#include "vdrAllocator.h"
#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! Ordered map: a red-black tree ordered by the key type's operator<. Reading
//! a missing key through operator[] throws the text "Item not found"; find()
//! is the non-throwing lookup.
template <class KeyType, class ValueType>
class map
{
public:
    class Node
    {
    public:
        Node(const KeyType& k, const ValueType& v)
            : LeftChild(nullptr), RightChild(nullptr), Parent(nullptr), Key(k), Value(v), IsRed(true)
        {}

        Node* getLeftChild() const { return LeftChild; }
        Node* getRightChild() const { return RightChild; }
        Node* getParent() const { return Parent; }
        const KeyType& getKey() const { return Key; }
        ValueType& getValue() { return Value; }
        const ValueType& getValue() const { return Value; }
        void setValue(const ValueType& v) { Value = v; }
        bool isRed() const { return IsRed; }
        bool isBlack() const { return !IsRed; }
        bool isRoot() const { return Parent == nullptr; }
        bool isLeftChild() const { return Parent && Parent->LeftChild == this; }
        bool isRightChild() const { return Parent && Parent->RightChild == this; }

    private:
        friend class map;
        void setLeftChild(Node* p)
        {
            LeftChild = p;
            if (p)
                p->Parent = this;
        }
        void setRightChild(Node* p)
        {
            RightChild = p;
            if (p)
                p->Parent = this;
        }

        Node* LeftChild;
        Node* RightChild;
        Node* Parent;
        KeyType Key;
        ValueType Value;
        bool IsRed;
    };

    //! In-order iteration.
    class Iterator
    {
    public:
        Iterator() : Cur(nullptr) {}
        explicit Iterator(Node* root) : Cur(root) { toLeftmost(); }
        bool atEnd() const { return Cur == nullptr; }
        Node* getNode() const { return Cur; }
        Node* operator->() const { return Cur; }
        Node& operator*() const { return *Cur; }
        Iterator& operator++()
        {
            if (!Cur)
                return *this;
            if (Cur->getRightChild()) {
                Cur = Cur->getRightChild();
                toLeftmost();
            } else {
                while (Cur->isRightChild())
                    Cur = Cur->getParent();
                Cur = Cur->getParent();
            }
            return *this;
        }

    private:
        void toLeftmost()
        {
            if (!Cur)
                return;
            while (Cur->getLeftChild())
                Cur = Cur->getLeftChild();
        }
        Node* Cur;
    };

    //! What operator[] returns: assignment inserts or overwrites, reading finds.
    class AccessClass
    {
    public:
        void operator=(const ValueType& value) { Tree.set(Key, value); }

        operator ValueType()
        {
            Node* node = Tree.find(Key);
            if (!node)
                throw "Item not found";
            return node->getValue();
        }

    private:
        friend class map;
        AccessClass(map& tree, const KeyType& key) : Tree(tree), Key(key) {}
        map& Tree;
        const KeyType& Key;
    };

    map() : Root(nullptr), Size(0) {}
    ~map() { clear(); }

    map(const map&) = delete;
    map& operator=(const map&) = delete;

    //! Inserts the key, or overwrites the value when the key is present.
    void set(const KeyType& k, const ValueType& v)
    {
        Node* parent;
        bool left;
        if (Node* p = locate(k, &parent, &left)) {
            p->setValue(v);
            return;
        }
        Node* newNode = nodeAlloc.allocate(1);
        new (static_cast<void*>(newNode)) Node(k, v);
        attach(newNode, parent, left);
    }

    //! Inserts a new key; false (and nothing changes) when the key is present.
    bool insert(const KeyType& keyNew, const ValueType& v)
    {
        Node* parent;
        bool left;
        if (locate(keyNew, &parent, &left))
            return false;
        Node* newNode = nodeAlloc.allocate(1);
        new (static_cast<void*>(newNode)) Node(keyNew, v);
        attach(newNode, parent, left);
        return true;
    }

    Node* find(const KeyType& keyToFind) const
    {
        Node* parent;
        bool left;
        return locate(keyToFind, &parent, &left);
    }

    //! Removes the key; false when it is absent.
    bool remove(const KeyType& k)
    {
        Node* p = find(k);
        if (!p)
            return false;
        remove(p);
        return true;
    }

    //! Rotates the node down until it has no right child, then replaces it
    //! by its left child. No recolouring follows: the tree stays a valid
    //! search tree, not necessarily a balanced one.
    void remove(Node* p)
    {
        while (p->getRightChild())
            rotateLeft(p);
        Node* left = p->getLeftChild();
        if (p->isLeftChild())
            p->getParent()->setLeftChild(left);
        else if (p->isRightChild())
            p->getParent()->setRightChild(left);
        else
            replaceRoot(left);
        nodeAlloc.destruct(p);
        nodeAlloc.deallocate(p);
        --Size;
    }

    void clear()
    {
        clearSubtree(Root);
        Root = nullptr;
        Size = 0;
    }

    bool empty() const { return Root == nullptr; }
    u32 size() const { return Size; }
    Node* getRoot() const { return Root; }
    Iterator getIterator() const { return Iterator(Root); }

    AccessClass operator[](const KeyType& k) { return AccessClass(*this, k); }

private:
    void clearSubtree(Node* n)
    {
        // Iterative, so that a degenerate tree cannot exhaust the stack.
        while (n) {
            if (n->LeftChild) {
                Node* l = n->LeftChild;
                n->LeftChild = nullptr;
                n = l;
            } else if (n->RightChild) {
                Node* r = n->RightChild;
                n->RightChild = nullptr;
                n = r;
            } else {
                Node* parent = n->Parent;
                nodeAlloc.destruct(n);
                nodeAlloc.deallocate(n);
                n = parent;
            }
        }
    }

    //! The node holding k, or null; parent and left tell where k would be
    //! linked. One comparison a level: the walk keeps the last node whose key
    //! is not less than k, which holds k exactly when k is not less than it.
    Node* locate(const KeyType& k, Node** parent, bool* left) const
    {
        Node* candidate = nullptr;
        *parent = nullptr;
        *left = false;
        for (Node* p = Root; p;) {
            *parent = p;
            if (p->Key < k) {
                *left = false;
                p = p->RightChild;
            } else {
                candidate = p;
                *left = true;
                p = p->LeftChild;
            }
        }
        return candidate && !(k < candidate->Key) ? candidate : nullptr;
    }

    void setRoot(Node* newRoot)
    {
        Root = newRoot;
        if (Root) {
            Root->Parent = nullptr;
            Root->IsRed = false;
        }
    }

    //! Links a new red node under parent (the root when there is none) and
    //! restores the red-black rules by recolouring and rotations.
    void attach(Node* newNode, Node* parent, bool left)
    {
        ++Size;
        if (!parent) {
            setRoot(newNode);
            return;
        }
        if (left)
            parent->setLeftChild(newNode);
        else
            parent->setRightChild(newNode);

        while (!newNode->isRoot() && newNode->getParent()->isRed()) {
            Node* par = newNode->getParent();
            Node* grand = par->getParent();
            // A removal can leave a red root; it turns black below.
            if (!grand)
                break;
            if (par->isLeftChild()) {
                Node* uncle = grand->getRightChild();
                if (uncle && uncle->isRed()) {
                    par->IsRed = false;
                    uncle->IsRed = false;
                    grand->IsRed = true;
                    newNode = grand;
                } else {
                    if (newNode->isRightChild()) {
                        newNode = par;
                        rotateLeft(newNode);
                    }
                    newNode->getParent()->IsRed = false;
                    newNode->getParent()->getParent()->IsRed = true;
                    rotateRight(newNode->getParent()->getParent());
                }
            } else {
                Node* uncle = grand->getLeftChild();
                if (uncle && uncle->isRed()) {
                    par->IsRed = false;
                    uncle->IsRed = false;
                    grand->IsRed = true;
                    newNode = grand;
                } else {
                    if (newNode->isLeftChild()) {
                        newNode = par;
                        rotateRight(newNode);
                    }
                    newNode->getParent()->IsRed = false;
                    newNode->getParent()->getParent()->IsRed = true;
                    rotateLeft(newNode->getParent()->getParent());
                }
            }
        }
        Root->IsRed = false;
    }

    void rotateLeft(Node* p)
    {
        Node* right = p->getRightChild();
        p->setRightChild(right->getLeftChild());
        if (p->isLeftChild())
            p->getParent()->setLeftChild(right);
        else if (p->isRightChild())
            p->getParent()->setRightChild(right);
        else
            replaceRoot(right);
        right->setLeftChild(p);
    }

    void rotateRight(Node* p)
    {
        Node* left = p->getLeftChild();
        p->setLeftChild(left->getRightChild());
        if (p->isLeftChild())
            p->getParent()->setLeftChild(left);
        else if (p->isRightChild())
            p->getParent()->setRightChild(left);
        else
            replaceRoot(left);
        left->setRightChild(p);
    }

    //! Rotations and removals at the root keep the colours they have.
    void replaceRoot(Node* n)
    {
        Root = n;
        if (n)
            n->Parent = nullptr;
    }

    Node* Root;
    u32 Size;
    vdrAllocator<Node> nodeAlloc;
};

} // namespace core
} // namespace vdr

#endif
