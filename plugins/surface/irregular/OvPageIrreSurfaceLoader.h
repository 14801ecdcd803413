#pragma once

#include "OvPageTaskWidgetBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The "General" page of the irregular surface import: the file and a preview of its
// first rows, how rows are read (name row, first data row, invalid value, delimiters),
// and which columns hold line, station, x, y, z and the values.
class OvPageIrreSurfaceLoader : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageIrreSurfaceLoader(OvSheetTaskBaseDialog* dialog);
    ~OvPageIrreSurfaceLoader() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    // A previewed file; line and station on distinct columns; x and y set, apart, and
    // not on z's column; at least one value column.
    bool IsParameterOK() override;
    void RefreshData() override;

    // Shows the file's first rows and refills the column choices; a file already
    // previewed (in any letter case) changes nothing.
    void PreviewFile(const QString& fileName);
    int GetColumnCount() const { return m_nColumnCount; }

protected slots:
    void slotLoadFile();
    void slotAddColumn();
    void slotEraseColumn();
    void slotClearColumn();
    void slotUpdateDataColumn();

private:
    void preview();
    void fillColumnCombo(QComboBox* combo, int index) const;

    QString m_strFileName;
    int m_nColumnCount = 0;
    QLineEdit* TxtObjName;
    QLineEdit* lineEditFileName;
    QPushButton* BtnLoadFile;
    QTableWidget* tableWidget;
    QSpinBox* spinBoxDisplayRows;
    QPushButton* BtnPrevRows;
    QPushButton* BtnNextRows;
    QSpinBox* spinBoxScrollRow;
    QTabWidget* tabWidget;
    QSpinBox* SpinColumnName;
    QSpinBox* spStartRow;
    QLineEdit* TxtInvalidValue;
    QCheckBox* ChkDelimTab;
    QCheckBox* ChkDelimSemic;
    QCheckBox* ChkDelimComma;
    QCheckBox* ChkDelimSpace;
    QCheckBox* ChkDelimOther;
    QLineEdit* TxtOtherDelim;
    QCheckBox* ChkDelimTrunc;
    QComboBox* CboLine;
    QComboBox* CboStation;
    QComboBox* CboXColumn;
    QComboBox* CboYColumn;
    QComboBox* CboZColumn;
    QTableWidget* tableDataColumn;
    QPushButton* BtnAddColumn;
    QPushButton* BtnEraseColumn;
    QPushButton* BtnClearColumn;
};
