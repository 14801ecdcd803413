#pragma once

#include "OvPageTaskWidgetBase.h"

class OvPreviewRowPager;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The page of a scattered points load: the text files, the delimiters, the x, y and z
// columns with a preview of the current file split as the reader will split it, the
// first row to import, the invalid value and the duplicate check.
class OvPageTaskScatterdPoint : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageTaskScatterdPoint(OvSheetTaskBaseDialog* sheet);
    ~OvPageTaskScatterdPoint() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;
    void RefreshData() override;

    // Lists readable files not listed yet (in any letter case); the first names the object.
    void AddFiles(const QStringList& files);
    int GetColumnCount() const { return m_nColumnCount; }
    OvPreviewRowPager* GetPreviewPager() const { return m_pPager; }

    QLineEdit* TxtObjName;
    QListWidget* ListFiles;
    QPushButton* BtnAddFile;
    QPushButton* BtnRemoveFile;
    QPushButton* BtnClearFiles;
    QComboBox* CboXColumn;
    QComboBox* CboYColumn;
    QComboBox* CboZColumn;
    QLineEdit* TxtNameX;
    QLineEdit* TxtNameY;
    QLineEdit* TxtNameZ;
    QCheckBox* ChkDelimTab;
    QCheckBox* ChkDelimSemic;
    QCheckBox* ChkDelimComma;
    QCheckBox* ChkDelimSpace;
    QCheckBox* ChkDelimOther;
    QLineEdit* TxtOtherDelim;
    QCheckBox* ChkDelimTrunc;
    QSpinBox* SpinStartRow;
    QLineEdit* TxtInvalidValue;
    QCheckBox* ChkCheckCoordination;
    QTableWidget* tableWidget;
    QSpinBox* spinBoxDisplayRows;
    QPushButton* BtnPrevRows;
    QPushButton* BtnNextRows;
    QSpinBox* spinBoxScrollRow;

protected slots:
    void slotAddFile();
    void slotEraseFile();
    void slotClearFiles();
    void slotCurFileChanged();
    void slotUpdateDelimiters(int state);

private:
    QString CurrentFileName() const;
    // Previews a file from its first line and sizes the column choosers by it.
    void PreviewFile(const QString& fileName);
    // Reads the preview rows of a file from the pager's first line on, split as the
    // delimiter boxes say; returns the widest row's field count, or -1 when the file
    // cannot be opened.
    int fillPreviewRows(const QString& fileName);
    void FillColumnCombo(QComboBox* box, int index);

    OvPreviewRowPager* m_pPager;
    int m_nColumnCount = 0;
    QString m_strPreviewFile;
};
