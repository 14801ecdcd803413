#pragma once

#include "OvPageTaskWidgetBase.h"

class OvPreviewRowPager;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The page of an attribute points load: the text files with a preview of the current
// one, the x, y and z columns, one row per attribute layer (a name and a column), the
// rows to skip, the invalid value, the duplicate check and what a short row does.
class OvPageTaskScatteredDataLoad : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageTaskScatteredDataLoad(OvSheetTaskBaseDialog* sheet);
    ~OvPageTaskScatteredDataLoad() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;
    void RefreshData() override;

    // Lists a readable file not listed yet (in any letter case); the first names the object.
    void AddFile(const QString& path);
    int GetColumnCount() const { return m_nColumnCount; }
    OvPreviewRowPager* GetPreviewPager() const { return m_pPager; }

    QLineEdit* TxtObjName;
    QListWidget* ListFiles;
    QPushButton* BtnAddFile;
    QPushButton* BtnRemoveFile;
    QPushButton* BtnClearFiles;
    QTableWidget* tableWidget;
    QSpinBox* spinBoxDisplayRows;
    QPushButton* BtnPrevRows;
    QPushButton* BtnNextRows;
    QSpinBox* spinBoxScrollRow;
    QCheckBox* ChkSkipLines;
    QLineEdit* TxtSkipLines;
    QLineEdit* TxtInvalidValue;
    QCheckBox* ChkCheckCoordination;
    QComboBox* CboXColumn;
    QComboBox* CboYColumn;
    QComboBox* CboZColumn;
    QTableWidget* tableDataColumn;
    QPushButton* BtnAddColumn;
    QPushButton* BtnEraseColumn;
    QPushButton* BtnClearColumn;
    QRadioButton* radioDiscardRow;
    QRadioButton* radioUseInvalid;

protected slots:
    void slotAddFile();
    void slotEraseFile();
    void slotClearFiles();
    void slotAddColumn();
    void slotEraseColumn();
    void slotClearColumn();
    void slotUpdateDataColumn();
    void slotCurFileChanged();
    void slotCheckSkipChange(int state);

private:
    QString CurrentFileName() const;
    void FillColumnCombo(QComboBox* box, int index);
    // Reads the preview rows of a file from the pager's first line on; returns the
    // widest row's field count, or -1 when the file cannot be opened.
    int fillPreviewRows(const QString& fileName);

    OvPreviewRowPager* m_pPager;
    int m_nColumnCount = 0;
    QString m_strPreviewFile;
};
