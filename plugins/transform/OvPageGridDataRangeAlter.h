#pragma once

#include "OvPageTaskWidgetBase.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The page of the range alteration: the source object's facts, the new name, clear or
// replace, and the table of ranges, checked row by row before they reach the parameter.
class OvPageGridDataRangeAlter : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageGridDataRangeAlter(OvSheetTaskBaseDialog* dialog);
    ~OvPageGridDataRangeAlter() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;
    void RefreshData() override;
    void SetAlterationType(int type);
    void SetDataObject(qint64 id);
    void ClearDataInfo();

public slots:
    void slotSelectFromDataTree();
    void slotAddRow();
    void slotAInsertRow();
    void slotEraseRow();
    void slotClearRows();

private:
    QLineEdit* m_newName;
    QLineEdit* m_name;
    QLineEdit* m_id;
    QLineEdit* m_zMin;
    QLineEdit* m_zMax;
    QLineEdit* m_invalid;
    QRadioButton* m_clear;
    QRadioButton* m_replace;
    QTableWidget* m_table;
    QPushButton* m_select;
    QPushButton* m_add;
    qint64 m_objectId = 0;
};
