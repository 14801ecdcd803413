#pragma once

#include <QtGlobal>

class OrveArchive;

// Whether one data object is shown in one view: the check state of its data-tree item.
class OvTreeNodeViewAttr
{
public:
    OvTreeNodeViewAttr() = default;
    explicit OvTreeNodeViewAttr(qint64 objectId) : m_nObjectID(objectId) {}
    virtual ~OvTreeNodeViewAttr();
    OvTreeNodeViewAttr(const OvTreeNodeViewAttr&) = default;
    OvTreeNodeViewAttr& operator=(const OvTreeNodeViewAttr&) = default;

    virtual bool Serialize(OrveArchive& ar);

    bool IsValid() const { return m_nObjectID != 0; }
    void SetToInvalidate() { m_nObjectID = 0; }
    // Nothing worth storing: first flag set, second clear, unchecked.
    bool IsDefault() const { return m_bFirstFlag && !m_bSecondFlag && m_nCheckState == 0; }

    qint64 GetObjectID() const { return m_nObjectID; }
    void SetObjectID(qint64 id) { m_nObjectID = id; }
    bool GetFirstFlag() const { return m_bFirstFlag; }
    void SetFirstFlag(bool on) { m_bFirstFlag = on; }
    bool GetSecondFlag() const { return m_bSecondFlag; }
    void SetSecondFlag(bool on) { m_bSecondFlag = on; }
    qint32 GetCheckState() const { return m_nCheckState; }
    void SetCheckState(qint32 state) { m_nCheckState = state; }

    // Bytes of one stored record.
    static constexpr qint64 kRecordBytes = 2 + 8 + 1 + 1 + 4;

private:
    qint64 m_nObjectID = 0;
    bool m_bFirstFlag = true;
    bool m_bSecondFlag = false;
    qint32 m_nCheckState = 0;
};
