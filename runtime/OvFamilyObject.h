#pragma once

#include "OvObject.h"

// An object with parent, sibling and child links; the links are not persisted.
class OvFamilyObject : public OvObject
{
    OV_DECLARE_RUNTIME(OvFamilyObject)

public:
    OvFamilyObject();
    explicit OvFamilyObject(OvFamilyObject* parent);
    // Leaves the parent's child list, then deletes every child.
    ~OvFamilyObject() override;

    // Copies the name and the five links.
    OvFamilyObject& operator=(const OvFamilyObject& other);

    virtual OvFamilyObject* Instance(OvFamilyObject* parent);

    OvFamilyObject* GetFamilyParent() const { return m_pParent; }
    OvFamilyObject* GetHeadChild() const { return m_pHeadChild; }
    OvFamilyObject* GetTailChild() const { return m_pTailChild; }
    OvFamilyObject* GetPrevSibling() const { return m_pPrevSibling; }
    OvFamilyObject* GetNextSibling() const { return m_pNextSibling; }
    OvFamilyObject* GetNextChild(OvFamilyObject*& cursor);

    // True when child was a direct child already; false when it was appended (or null).
    bool AddFamilyChild(OvFamilyObject* child);
    void SetFamilyParent(OvFamilyObject* parent);
    bool IsFamilyChild(const OvFamilyObject* object) const;
    bool IsFamilyDescent(const OvFamilyObject* object) const;
    bool EraseFamilyChild(OvFamilyObject* child, bool recursive);
    void EraseAllFamilyMembers();
    bool RemoveFamilyChild(OvFamilyObject*& child);
    bool RemoveFamilyChildByID(qint64 id);
    void RemoveAllFamilyMembers();
    qint64 GetFamilyMemberSize(OvFamilyObject* object, bool recursive) const;

    bool Serialize(OrveArchive& ar) override;

private:
    OvFamilyObject* m_pParent = nullptr;
    OvFamilyObject* m_pPrevSibling = nullptr;
    OvFamilyObject* m_pNextSibling = nullptr;
    OvFamilyObject* m_pHeadChild = nullptr;
    OvFamilyObject* m_pTailChild = nullptr;
};
