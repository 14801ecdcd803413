/*
 * Keeps objects in a tree, each node holding a doubly linked list of its children. A parent owns
 * its children and deletes them when it is destroyed. The Erase methods only unlink, while the
 * Remove methods also delete. AddFamilyChild and EraseFamilyChild touch sibling and head or tail
 * links but not the child's m_pParent, which their callers in this class set or clear themselves.
 */
#include "OvFamilyObject.h"

#include "OrveArchive.h"

OV_IMPLEMENT_RUNTIME(OvFamilyObject, OvObject, 48)

OvFamilyObject::OvFamilyObject() = default;

OvFamilyObject::OvFamilyObject(OvFamilyObject* parent)
{
    if (parent) {
        m_pParent = parent;
        parent->AddFamilyChild(this);
    }
}

OvFamilyObject::~OvFamilyObject()
{
    if (m_pParent)
        m_pParent->EraseFamilyChild(this, false);
    OvFamilyObject* child = m_pHeadChild;
    while (child) {
        // Read before the delete, which frees child together with its whole subtree.
        OvFamilyObject* next = child->m_pNextSibling;
        // The child must not try to leave a list that is being torn down.
        child->m_pParent = nullptr;
        delete child;
        child = next;
    }
    m_pHeadChild = m_pTailChild = nullptr;
}

OvFamilyObject& OvFamilyObject::operator=(const OvFamilyObject& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_pParent = other.m_pParent;
    m_pPrevSibling = other.m_pPrevSibling;
    m_pNextSibling = other.m_pNextSibling;
    m_pHeadChild = other.m_pHeadChild;
    m_pTailChild = other.m_pTailChild;
    return *this;
}

// Returns null when the allocation fails.
OvFamilyObject* OvFamilyObject::Instance(OvFamilyObject* parent)
{
    return new (std::nothrow) OvFamilyObject(parent);
}

// Moves the cursor on before returning it, so a loop starts by using GetHeadChild itself: with
// children A and B and the cursor on A, the first call gives B and the second null.
OvFamilyObject* OvFamilyObject::GetNextChild(OvFamilyObject*& cursor)
{
    if (cursor)
        cursor = cursor->m_pNextSibling;
    return cursor;
}

bool OvFamilyObject::AddFamilyChild(OvFamilyObject* child)
{
    if (!child)
        return false;
    if (IsFamilyChild(child))
        return true;
    if (child->m_pParent && child->m_pParent != this)
        child->m_pParent->EraseFamilyChild(child, true);
    // Appends at the tail, so the list keeps insertion order.
    child->m_pPrevSibling = m_pTailChild;
    child->m_pNextSibling = nullptr;
    if (m_pTailChild)
        m_pTailChild->m_pNextSibling = child;
    else
        m_pHeadChild = child;
    m_pTailChild = child;
    return false;
}

void OvFamilyObject::SetFamilyParent(OvFamilyObject* parent)
{
    // A null parent is refused, so this cannot detach an object. The descent test prevents a
    // cycle, which would make the recursive walks endless.
    if (!parent || parent == m_pParent || parent == this || parent->IsFamilyChild(this) || IsFamilyDescent(parent))
        return;
    if (m_pParent)
        m_pParent->EraseFamilyChild(this, false);
    // Set only after the old parent has unlinked this object, and before AddFamilyChild, which
    // then skips its own detach step.
    m_pParent = parent;
    parent->AddFamilyChild(this);
}

bool OvFamilyObject::IsFamilyChild(const OvFamilyObject* object) const
{
    if (!object)
        return false;
    for (OvFamilyObject* c = m_pHeadChild; c; c = c->m_pNextSibling) {
        if (c == object)
            return true;
    }
    return false;
}

// Searches depth first; an object does not count as its own descendant.
bool OvFamilyObject::IsFamilyDescent(const OvFamilyObject* object) const
{
    if (!object)
        return false;
    for (OvFamilyObject* c = m_pHeadChild; c; c = c->m_pNextSibling) {
        if (c == object || c->IsFamilyDescent(object))
            return true;
    }
    return false;
}

bool OvFamilyObject::EraseFamilyChild(OvFamilyObject* child, bool recursive)
{
    if (!child)
        return false;
    for (OvFamilyObject* c = m_pHeadChild; c; c = c->m_pNextSibling) {
        if (c == child) {
            // With children A, B and C, erasing B joins A and C; erasing A makes B the head with
            // no previous sibling.
            if (c->m_pPrevSibling)
                c->m_pPrevSibling->m_pNextSibling = c->m_pNextSibling;
            else
                m_pHeadChild = c->m_pNextSibling;
            if (c->m_pNextSibling)
                c->m_pNextSibling->m_pPrevSibling = c->m_pPrevSibling;
            else
                m_pTailChild = c->m_pPrevSibling;
            c->m_pPrevSibling = c->m_pNextSibling = nullptr;
            return true;
        }
        if (recursive && c->EraseFamilyChild(child, true))
            return true;
    }
    return false;
}

// Releases the direct children without deleting them; each keeps its own subtree.
void OvFamilyObject::EraseAllFamilyMembers()
{
    OvFamilyObject* c = m_pHeadChild;
    while (c) {
        OvFamilyObject* next = c->m_pNextSibling;
        c->m_pParent = c->m_pPrevSibling = c->m_pNextSibling = nullptr;
        c = next;
    }
    m_pHeadChild = m_pTailChild = nullptr;
}

bool OvFamilyObject::RemoveFamilyChild(OvFamilyObject*& child)
{
    if (!child || !EraseFamilyChild(child, true))
        return false;
    // Cleared so that the destructor does not search the parent's list again.
    child->m_pParent = nullptr;
    delete child;
    child = nullptr;
    return true;
}

// Removes only the first match in depth-first order, along with everything below it. The object's
// own ID is not tested.
bool OvFamilyObject::RemoveFamilyChildByID(qint64 id)
{
    for (OvFamilyObject* c = m_pHeadChild; c; c = c->m_pNextSibling) {
        if (c->GetID() == id) {
            if (!EraseFamilyChild(c, true))
                return false;
            c->m_pParent = nullptr;
            delete c;
            // Returning at once matters, because c is freed and the loop must not step from it.
            return true;
        }
        if (c->RemoveFamilyChildByID(id))
            return true;
    }
    return false;
}

void OvFamilyObject::RemoveAllFamilyMembers()
{
    OvFamilyObject* c = m_pHeadChild;
    while (c) {
        OvFamilyObject* next = c->m_pNextSibling;
        // Empties the lower levels first, so the child has no children left when it is deleted.
        c->RemoveAllFamilyMembers();
        c->m_pParent = nullptr;
        delete c;
        c = next;
    }
    m_pHeadChild = m_pTailChild = nullptr;
}

// Counts below the object passed in, not below this one, and leaves that object out. If it has two
// children and one of them has three, the result is 2, or 5 with recursive.
qint64 OvFamilyObject::GetFamilyMemberSize(OvFamilyObject* object, bool recursive) const
{
    // Counts the members below the given object, descending into each child.
    if (!object)
        return 0;
    qint64 count = 0;
    for (OvFamilyObject* c = object->m_pHeadChild; c; c = c->m_pNextSibling) {
        ++count;
        if (recursive)
            count += GetFamilyMemberSize(c, true);
    }
    return count;
}

// Stores the base part, then a 16-bit version; loading must follow the same order.
bool OvFamilyObject::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1);
        return ar.IsOk();
    }
    // Starts at 0 so that a read that stores nothing cannot pass for version 1.
    quint16 version = 0;
    ar >> version;
    return ar.IsOk() && version == 1;
}
