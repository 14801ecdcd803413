#pragma once

#include "OvMessageRoute.h"
#include "OvObject.h"

#include <QList>
#include <QString>

class OvMdiArea;
class OvViewsBridge;
class OvWindowBase;
class QWidget;

// One window of the project, open or not.
struct OvMdiWindowRecord
{
    qint64 id = 0;
    qint64 type = 0;
    QString name;
};

// The registry of data windows: the windows open now and the records of every
// window the project has. Windows are made only through the four creation hooks.
class OvMdiWinsManager : public OvObject
{
public:
    OvMdiWinsManager();
    ~OvMdiWinsManager() override;

    OvMdiWinsManager(const OvMdiWinsManager&) = delete;
    OvMdiWinsManager& operator=(const OvMdiWinsManager&) = delete;

    bool Serialize(OrveArchive& ar) override;

    virtual void UpdateAllView(void* sender, EUpdateMessage code, void* data);
    virtual bool SlotCloseAllWindow();
    virtual bool SlotOpenWindow(qint64 type, qint64 id);
    virtual bool SlotCloseWindow(qint64 type, qint64 id);
    virtual bool SlotDeleteWindow(qint64 type, qint64 id);
    virtual OvWindowBase* SlotCreateWindow(qint64 type, qint64 id);
    virtual OvWindowBase* SlotNewWindow(qint64 type, qint64 id);

    virtual OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) = 0;
    virtual OvWindowBase* createSectionWindow(qint64 id, OvMdiArea* area) = 0;
    virtual OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) = 0;
    virtual OvWindowBase* createPlotWindow(qint64 id, OvMdiArea* area) = 0;

    OvWindowBase* GetMdiWindow(qint64 id) const;
    qint64 GetWindowType(qint64 id) const;
    qint64 GetBridgeType(qint64 windowId, qint64 bridgeId) const;
    OvWindowBase* GetLastestWindow() const;
    OvViewsBridge* GetLastestViewBridge() const;
    qint64 GetLastestWindowID() const;
    qint64 GetLastestBridgeID() const;

    const QList<OvWindowBase*>& GetOpenWindows() const { return m_windows; }
    const QList<OvMdiWindowRecord>& GetWindowRecords() const { return m_records; }

    void ResetWindows();
    void RegisterMdiSubWidget(QWidget* widget);
    void EraseMdiSubWidget(QWidget* widget);
    const QList<QWidget*>& GetMdiSubWidgets() const { return m_subWidgets; }

    // A stored record: window id, window type and an empty name at least.
    static constexpr qint64 kRecordBytes = 8 + 8 + 8;

protected:
    friend class OvWindowBase;

    virtual bool addWindow(OvWindowBase* window);
    bool removeWindow(qint64 id);
    virtual bool removeWindow(OvWindowBase* window);
    bool eraseWindow(qint64 id);
    virtual bool eraseWindow(OvWindowBase* window);

    QList<OvWindowBase*> m_windows;
    QList<OvMdiWindowRecord> m_records;
    QList<QWidget*> m_subWidgets;
};

OvMdiWinsManager* GetMdiWindowsManager();
// Opens a window of the type under a new id; false without a windows manager or for a type it cannot make.
bool NewMdiWindow(qint64 type);
