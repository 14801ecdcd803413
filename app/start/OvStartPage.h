#pragma once

#include <QMdiSubWindow>
#include <QStringList>

class OvWebView;
class QComboBox;
class QCommandLinkButton;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The page the main window shows at start-up: the recent projects, buttons to open
// and to create a project, and a web view with an address box. The views manager owns
// it; the page only asks for project commands through its signals.
class OvStartPage : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit OvStartPage(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvStartPage() override;

    QListWidget* GetRecentList() const { return m_pRecent; }
    QComboBox* GetAddressBox() const { return m_pAddress; }
    OvWebView* GetWebView() const { return m_pWebView; }

public slots:
    void UpdateRecentProjects(const QStringList& paths);

signals:
    void NewProjectRequested();
    void OpenProjectRequested();
    void ProjectRequested(const QString& path);

private slots:
    void _slotLoadRencentProject(QListWidgetItem* item);
    void _slotNewProject();
    void _slotOpenProject();
    void slotLinkGo();

private:
    QCommandLinkButton* makeLink(const QString& text, QWidget* parent);

    QComboBox* m_pAddress = nullptr;
    QPushButton* m_pGo = nullptr;
    QListWidget* m_pRecent = nullptr;
    QCommandLinkButton* m_pOpen = nullptr;
    QCommandLinkButton* m_pNew = nullptr;
    OvWebView* m_pWebView = nullptr;
};
