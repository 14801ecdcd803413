#pragma once

#include "OvMessageRoute.h"

#include <QMdiSubWindow>
#include <QPointer>

class OrveArchive;
class OvMdiWinsManager;
class OvViewsBridge;

// The base of every data window: an MDI sub-window with a type, an id and a name,
// listed with the MDI windows manager while it exists and kept in a window file
// of its own in the project folder.
class OvWindowBase : public QMdiSubWindow
{
    Q_OBJECT

public:
    enum EWindowType : qint64 { e3DWindow = 1001, eSectionWindow = 2001, eFaceWindow = 3001, ePlotWindow = 4001 };

    OvWindowBase(qint64 type, qint64 id, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvWindowBase() override;

    static bool IsWindowType(qint64 type);
    static bool IsWindowFolderType(qint64 folderType);
    static qint64 GetWindowFolderType(qint64 type);

    qint64 GetWindowType() const { return m_nWindowType; }
    qint64 GetWindowID() const { return m_nWindowID; }
    void SetWindowID(qint64 id) { m_nWindowID = id; }
    QString GetWindowName() const { return m_strName; }
    // Leaves the title alone.
    void SetWindowName(const QString& name) { m_strName = name; }
    // "ov<project id>_win_<type>_<id>.ovwin" in the project folder; empty without a project.
    QString GetWindowFileName() const;
    // The bare name of that file.
    static QString WindowFileName(qint64 projectId, qint64 type, qint64 id);

    virtual bool Serialize(OrveArchive& ar);
    virtual bool Save();
    virtual bool Load();
    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
    virtual void SimulateClick();
    virtual OvViewsBridge* GetCurrentViewBridge();
    virtual OvViewsBridge* GetViewBridge(qint64 bridgeId) = 0;

public slots:
    virtual bool HandleHelper();

protected:
    void closeEvent(QCloseEvent* event) override;
    virtual bool isUpdateMe() const;

private:
    void _initWindow();

    qint64 m_nWindowType;
    qint64 m_nWindowID;
    QString m_strName;
    // The manager that lists this window; it may go before the window does.
    QPointer<OvMdiWinsManager> m_pManager;
};
