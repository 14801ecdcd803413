#pragma once

#include "OvTDataMatrix2D.h"

#include <QDialog>

class OvGridDataTableModel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// A regular grid's values as a table, with its column and row counts and its blank
// value. Modeless; it deletes itself when closed. The table reads the grid's rows as it
// shows them, never one widget item per node.
class OvDlg2DGridDataTable : public QDialog
{
    Q_OBJECT

public:
    explicit OvDlg2DGridDataTable(QWidget* parent = nullptr);
    ~OvDlg2DGridDataTable() override;

    // Takes the matrix; the caller's copy is untouched.
    void SetData(OvTDataMatrix2D<double> matrix);
    // The values as shown.
    const OvTDataMatrix2D<double>& GetData() const;

    QTableView* GetTable() const { return m_pTable; }
    OvGridDataTableModel* GetModel() const { return m_pModel; }

private:
    QLineEdit* m_pTxtCols = nullptr;
    QLineEdit* m_pTxtRows = nullptr;
    QLineEdit* m_pTxtInvalid = nullptr;
    QTableView* m_pTable = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pBtnOK = nullptr;
    QPushButton* m_pBtnCancel = nullptr;
    OvGridDataTableModel* m_pModel = nullptr;
};
