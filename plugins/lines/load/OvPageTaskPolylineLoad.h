#pragma once

#include "OvPageTaskWidgetBase.h"
#include "OvPolylineTextReader.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The "General" page of the polyline load dialog: the file, a preview of its first
// lines cut into columns as the reader will cut them, the delimiters, the columns of
// x, y and z, and the first row to read.
class OvPageTaskPolylineLoad : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageTaskPolylineLoad(OvSheetTaskBaseDialog* dialog);
    ~OvPageTaskPolylineLoad() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    // A preview, and x, y (and z, when bound) on distinct columns.
    bool IsParameterOK() override;
    void RefreshData() override;

    // Shows the file's first lines and refills the column choices.
    void UpdateDataPreview(const QString& fileName);
    int GetColumnCount() const { return m_nColumnCount; }

public slots:
    void slotBrowseFile();
    void slotCurFileChanged();
    void slotUpdateDelimiters(int state);

private slots:
    void slotPreviousRows();
    void slotNextRows();

private:
    OvPolylineTextReader::Delimiters delimiters() const;
    void FillColumnCombo(QComboBox* combo, int index);

    int m_nColumnCount = 0;
    QLineEdit* TxtObjName;
    QLineEdit* TxtFileName;
    QPushButton* BtnBrowse;
    QComboBox* CboXColumn;
    QComboBox* CboYColumn;
    QComboBox* CboZColumn;
    QCheckBox* ChkDelimTab;
    QCheckBox* ChkDelimSemic;
    QCheckBox* ChkDelimComma;
    QCheckBox* ChkDelimSpace;
    QCheckBox* ChkDelimOther;
    QLineEdit* TxtOtherDelim;
    QCheckBox* ChkDelimTrunc;
    QSpinBox* SpinStartRow;
    QTableWidget* tableWidget;
    QSpinBox* spinBoxDisplayRows;
    QPushButton* BtnPrevRows;
    QPushButton* BtnNextRows;
    QSpinBox* spinBoxScrollRow;
};
