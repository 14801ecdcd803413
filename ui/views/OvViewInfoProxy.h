#pragma once

#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class OrveArchive;
class OvObjNode;
class OvViewInfoBase;

// The view infos of one node for a group of view types; several types share one
// entry when they are served by the same view-info class.
struct OvViewInfoEntry
{
    bool HasViewType(qint64 type) const;
    void AddViewType(qint64 type);

    std::vector<qint64> viewTypes;
    std::unique_ptr<OvViewInfoBase> viewInfo;
    OvObjNode* node = nullptr;
};

// A node's view infos: one default per view type and one specific view info per view
// in which the node was shown, kept in the node's own file of the project folder.
// The file is read on first use; a file that could not be read is never written over.
class OvViewInfoProxy
{
public:
    using BridgeEntries = std::map<qint64, std::unique_ptr<OvViewInfoEntry>>;
    using WindowEntries = std::map<qint64, BridgeEntries>;

    explicit OvViewInfoProxy(OvObjNode* node);
    virtual ~OvViewInfoProxy();

    OvViewInfoProxy(const OvViewInfoProxy&) = delete;
    OvViewInfoProxy& operator=(const OvViewInfoProxy&) = delete;

    // The specific view info of a view, made from its type's default on first request.
    OvViewInfoBase* GetViewInfo(qint64 windowId, qint64 bridgeId);
    OvViewInfoBase* GetDefaultViewInfo(qint64 bridgeType);
    OvViewInfoBase* GetDefaultViewInfo(qint64 windowId, qint64 bridgeId);
    void DeleteViewInfo(qint64 windowId, qint64 bridgeId);
    // The settings of the active view become the default of its view type.
    void OverWriteDefaultViewInfo();
    bool SaveViewInfo();

    OvObjNode* GetNode() const { return m_pNode; }
    void SetNode(OvObjNode* node) { m_pNode = node; }
    bool IsLoaded() const { return m_bLoaded; }
    // The file existed but could not be read; it is left as it is.
    bool HasLoadFailed() const { return m_bLoadFailed; }
    // Whether a project save has to write the file.
    bool NeedsSave() const;

    const std::vector<std::unique_ptr<OvViewInfoEntry>>& GetDefaultEntries() const { return m_defaults; }
    const WindowEntries& GetSpecificEntries() const { return m_specifics; }

protected:
    bool Load();
    bool _saveVersion1(OrveArchive& ar);
    bool _loadVersion1(OrveArchive& ar);

private:
    OvViewInfoEntry* findDefault(qint64 type) const;
    OvViewInfoEntry* findSpecific(qint64 windowId, qint64 bridgeId) const;
    void eraseSpecific(qint64 windowId, qint64 bridgeId);
    std::unique_ptr<OvViewInfoBase> createViewInfo(qint64 type) const;
    void markExisting() const;
    bool saveEntry(OrveArchive& ar, const OvViewInfoEntry& entry) const;
    std::unique_ptr<OvViewInfoEntry> loadEntry(OrveArchive& ar) const;
    void reportLoadFailure(const QString& fileName);

    OvObjNode* m_pNode;
    bool m_bLoaded = false;
    bool m_bLoadFailed = false;
    std::vector<std::unique_ptr<OvViewInfoEntry>> m_defaults;
    WindowEntries m_specifics;
};

// The view-info file of a data object in the current project's folder; empty without a project.
QString GetViewInfoFileName(qint64 objectId);
