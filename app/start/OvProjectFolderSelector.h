#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The New Project dialog: a project name and an existing folder, from which it
// composes the project file path.
class OvProjectFolderSelector : public QDialog
{
    Q_OBJECT

public:
    explicit OvProjectFolderSelector(QWidget* parent = nullptr);

    // The folder, a separator when it has none at its end, and the name with ".orve"
    // unless it ends so already; empty when the fields do not pass the checks.
    QString GetProjectFilePath();

    QLineEdit* GetNameEdit() const { return m_pName; }
    QLineEdit* GetFolderEdit() const { return m_pFolder; }
    QPushButton* GetOkButton() const { return m_pOk; }

protected slots:
    void slotOK();
    void slotBrowse();

protected:
    // Each failed check shows its message and puts the focus on the field at fault.
    bool _validate();

private:
    bool fail(QLineEdit* field, const QString& text);
    QString composePath() const;

    QLineEdit* m_pName;
    QLineEdit* m_pFolder;
    QPushButton* m_pOk;
};
